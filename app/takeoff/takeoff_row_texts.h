#pragma once
// How the take-off window tells a row in words: in its details message and, one line a row, in the
// text file "Metre.Txt".
#include <functional>
#include <string>
#include <string_view>

class cMetre;
class cUnMetre;

// Writes a number as the caller's view does.
using TakeoffNumberText = std::function<std::u16string(double)>;

// The row's layer, type, block, line type, colour, width, count, length and area, each named
// ("LAYER  :  …", "SURFACE : …") and each after the separator.
std::u16string DescribeRow(const cUnMetre& row, std::u16string_view separator, const TakeoffNumberText& number);

// Every row of the take-off that counts, numbered by its place among all rows from 0, one line each
// ended by CR LF, into the file made anew; false when it could not be written whole.
bool WriteTakeoffRows(const cMetre& takeoff, const std::u16string& path, const TakeoffNumberText& number);
