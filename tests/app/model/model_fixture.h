#pragma once
// The real engine library loaded as the program loads it, started, with one empty drawing whose
// model space the tests draw into; files go to the test process's own scratch folder.
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace model_test {

// A file in the test process's own scratch folder.
inline std::filesystem::path ScratchFile(const std::string& name)
{
    const char* folder = std::getenv("VELDRA_TEST_RUNTIME_DIR");
    return std::filesystem::path(folder ? folder : ".") / name;
}

// The drawing as the engine writes it: the same bytes, the same drawing.
inline std::vector<unsigned char> DrawingImage(KxHandle drawing)
{
    std::vector<unsigned char> image(EngineApi::kxDrwSaveMem(drawing, nullptr, 0));
    EXPECT_EQ(EngineApi::kxDrwSaveMem(drawing, image.data(), static_cast<int>(image.size())),
              static_cast<int>(image.size()));
    return image;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EngineApi::Load());
        EngineApi::kxInitialize();
        CreateStaticWrappers();
        drawing = EngineApi::kxCreateDrawing();
        ASSERT_NE(drawing, nullptr);
        modelSpace = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
        ASSERT_NE(modelSpace, nullptr);
    }
    void TearDown() override
    {
        for (KxHandle d : {reopened, drawing})
            if (d)
                EngineApi::kxDeleteDrawing(d);
        EngineApi::kxUninitialize(0);
        EngineApi::Unload();
    }

    // The drawing saved to the scratch folder and read back into a second drawing.
    KxHandle SaveAndReopen(const std::string& name = "model.kxd")
    {
        const std::u16string file = ScratchFile(name).u16string();
        EXPECT_NE(EngineApi::kxDrwSave(drawing, file.c_str(), 0, nullptr), 0);
        reopened = EngineApi::kxCreateDrawing();
        EXPECT_NE(EngineApi::kxDrwLoad(reopened, file.c_str(), nullptr, nullptr), 0);
        return reopened;
    }

    // The model-space entities, in drawing order.
    static std::vector<KxHandle> Entities(KxHandle block)
    {
        std::vector<KxHandle> all;
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
            all.push_back(e);
        return all;
    }

    // A polyline of the points, at height 0, in model space on the layer.
    KxHandle Polyline(std::initializer_list<std::pair<double, double>> points, bool closed, KxHandle layer)
    {
        const KxHandle polyline = EngineApi::kxBlockAddPolyline(modelSpace, 0, closed ? 1 : 0, 0);
        for (auto [x, y] : points)
            EngineApi::kxPlineAddVer(polyline, nullptr, x, y);
        cEnt(polyline).SetLayer(layer);
        return polyline;
    }

    KxHandle drawing = nullptr;
    KxHandle modelSpace = nullptr;
    KxHandle reopened = nullptr;
};

} // namespace model_test
