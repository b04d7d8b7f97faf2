#pragma once
// The picture metadata an inventory report shows, by report tag: each read through the image
// library's lookup by model and key (1 main, 2 EXIF, 3 GPS, 4 maker note) and passed on as the
// library writes the tag's text (GPS positions in its own form, hemispheres not read); empty when
// the picture cannot be loaded or lacks the tag.
#include <string>

class cImage;

struct PictureMetadataTag {
    const char16_t* reportTag;
    int model;
    const char16_t* key;
};

inline constexpr PictureMetadataTag kExifDateTime{u"IMG_DATE", 1, u"DateTime"};
inline constexpr PictureMetadataTag kExifMake{u"IMG_FABRICANT", 1, u"Make"};
inline constexpr PictureMetadataTag kExifModel{u"IMG_MODELE", 1, u"Model"};
inline constexpr PictureMetadataTag kExifSerialNumber{u"IMG_SERIE", 4, u"InternalSerialNumber"};
inline constexpr PictureMetadataTag kExifFocalLength{u"IMG_FOCALE", 2, u"FocalLength"};
inline constexpr PictureMetadataTag kExifFocalLength35{u"IMG_FOCALE35", 2, u"FocalLengthIn35mmFilm"};
inline constexpr PictureMetadataTag kExifLatitude{u"IMG_LAT", 3, u"GPSLatitude"};
inline constexpr PictureMetadataTag kExifLongitude{u"IMG_LONG", 3, u"GPSLongitude"};

std::u16string GetPictureMetadata(cImage& picture, const PictureMetadataTag& tag);
