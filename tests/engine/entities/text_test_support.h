#pragma once
// Shared ground of the text tests: the entity test's drawing with the engine's built-in stroke fonts
// loaded and bound, and its current text style.
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "foundation/builtin_fonts.h"
#include "foundation/font_manager.h"

#include "entity_test_support.h"

class TextFontTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        kx::InitFontLists();
        kx::AddBuiltInFonts();
        drawing->BindTextStyleFonts();
        style = static_cast<kx::KxDbTextStyle*>(drawing->TextStyles().Active());
        ASSERT_NE(style, nullptr);
        ASSERT_NE(style->Font(), nullptr);
    }
    void TearDown() override { kx::FreeFontLists(); }

    kx::KxDbTextStyle* style = nullptr;
};
