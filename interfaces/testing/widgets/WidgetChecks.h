#pragma once
// Checks of a shown window for widget tests: that every visible label, editor, button and tab lies
// inside the window and gets the room its text asks for, and the texts shown.

#include <QWidget>

#include <string>
#include <vector>

namespace qv::testing {

// What is clipped in a shown window, one line each: a visible label, line editor, combo box or
// button that lies outside it (rows of a scroll area are scrolled, not clipped), a label without
// word wrap narrower than its text or any label lower than a line, a tab narrower than its caption
// and tabs beyond their strip.
std::vector<std::string> ClippedTexts(QWidget* window);

// Expects nothing clipped in the window.
void ExpectNothingClipped(QWidget& window);

// The texts of the visible labels, line editors, combo boxes and buttons.
std::vector<std::string> ShownTexts(QWidget& window);

// Whether one of the shown texts holds the text.
bool Shows(QWidget& window, const std::string& text);

}  // namespace qv::testing
