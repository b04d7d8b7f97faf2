#pragma once
// The sample drawing of the dimension style dialog's preview: a plate with one rounded corner, a
// hole, and one rotated (horizontal and vertical), aligned, angular and diametric dimension, all in
// the style shown and sized in proportion to its text.
namespace kx {

class KxDbBlock;
class KxDbDimStyle;

// Empties the block and draws the sample in it with the style. Its unit is the style's text height
// times its overall scale over 2.5: at the default height and scale the plate's right corner lies at
// (40, 0).
void BuildDimStyleSample(KxDbBlock& block, KxDbDimStyle& style);

} // namespace kx
