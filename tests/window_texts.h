/*
 * Flattens a window and everything inside it into one list of strings, depth first. A window adds
 * its own text, then its entries if it is one of five control classes, then the texts of its
 * children. The collectors only append to the list WindowTexts creates, so empty and repeated
 * texts stay in it.
 */
#pragma once
// What a user reads in a window and the windows inside it: their titles and captions, and the
// entries of the lists, drop-downs, trees and tabs among them.
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

#include <string>
#include <vector>

namespace window_texts {

// The loop follows siblings and the recursion goes down, so roots A (with child B) and C give A,
// B, C. A null first item adds nothing, which ends the recursion.
inline void CollectTreeTexts(platform::Window* tree, platform::TreeItem* first, std::vector<std::u16string>& texts)
{
    for (platform::TreeItem* item = first; item; item = platform::TreeGetNextSibling(tree, item)) {
        texts.push_back(platform::TreeGetItemText(tree, item));
        CollectTreeTexts(tree, platform::TreeGetChild(tree, item), texts);
    }
}

inline void CollectWindowTexts(platform::Window* window, std::vector<std::u16string>& texts)
{
    namespace cc = platform::control_class;
    texts.push_back(platform::GetWindowText(window));
    const std::u16string kind = platform::GetClassName(window);
    // At most one branch runs, and other classes add no entries. A list view goes row by row: 2
    // items in 3 columns give 6 texts.
    if (kind == cc::ComboBox)
        for (int i = 0; i < platform::ComboGetCount(window); ++i)
            texts.push_back(platform::ComboGetText(window, i));
    else if (kind == cc::ListBox)
        for (int i = 0; i < platform::ListGetCount(window); ++i)
            texts.push_back(platform::ListGetText(window, i));
    else if (kind == cc::ListView)
        for (int i = 0; i < platform::ListViewItemCount(window); ++i)
            for (int column = 0; column < platform::ListViewColumnCount(window); ++column)
                texts.push_back(platform::ListViewGetItemText(window, i, column));
    else if (kind == cc::TreeView)
        CollectTreeTexts(window, platform::TreeGetRoot(window), texts);
    else if (kind == cc::TabControl)
        for (int i = 0; i < platform::TabGetCount(window); ++i)
            texts.push_back(platform::TabGetText(window, i));
    // Outside the chain above, so controls with entries have their child windows walked too.
    for (platform::Window* child : platform::GetChildren(window))
        CollectWindowTexts(child, texts);
}

inline std::vector<std::u16string> WindowTexts(platform::Window* window)
{
    std::vector<std::u16string> texts;
    CollectWindowTexts(window, texts);
    return texts;
}

} // namespace window_texts
