#include "app/gis/layer_source_system.h"

#include "app/model/extra_data.h"

namespace layer_source_system_detail {

constexpr char16_t kPrjKey[] = u"PRJ";
constexpr char16_t kCoordSysKey[] = u"COORDSYS";

// The pair's value as it was given: the separators of the extra data are escaped in it.
std::u16string StoredValue(const cXData& data, const std::u16string& key)
{
    return AttributeValueOfStored(data.GetWholeValue(key));
}

void SetOrRemove(cXData& data, const std::u16string& key, const std::u16string& value)
{
    if (value.empty())
        data.RemoveKey(key);
    else
        data.SetValue(key, StoredAttributeValue(value));
}

} // namespace layer_source_system_detail

using namespace layer_source_system_detail;

SourceSystem GetLayerSourceSystem(const cTable& layer)
{
    const cXData data(layer.GetXDataText());
    SourceSystem system;
    // The ".prj" bytes are kept one unit each, so that they are written back as they came.
    for (const char16_t unit : StoredValue(data, kPrjKey))
        system.prj += static_cast<char>(unit);
    system.coordSys = StoredValue(data, kCoordSysKey);
    return system;
}

void SetLayerSourceSystem(cTable& layer, const SourceSystem& system)
{
    cXData data(layer.GetXDataText());
    std::u16string prj;
    for (const char byte : system.prj)
        prj += static_cast<char16_t>(static_cast<unsigned char>(byte));
    SetOrRemove(data, kPrjKey, prj);
    SetOrRemove(data, kCoordSysKey, system.coordSys);
    layer.SetXDataText(data.text);
}
