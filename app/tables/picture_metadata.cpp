/*
 * Looks a tag up by its model and key; reportTag plays no part.
 */
#include "app/tables/picture_metadata.h"

#include "app/model/image_file.h"

std::u16string GetPictureMetadata(cImage& picture, const PictureMetadataTag& tag)
{
    return picture.GetMetadata(tag.model, tag.key);
}
