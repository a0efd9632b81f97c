#pragma once
// Keys as a browser sends them to a window: each key down, its character when it gives
// one, and up, through InputRouter. A script reads as a person's typing: plain characters
// are typed, "{Name}" presses a named key, with "S+" for Shift, "^" for Ctrl and "A+" for
// Alt in front, in that order ("{S+Home}", "{^C}", "{S+Tab}", "{A+F}"). Ctrl with a letter
// gives the character 1 to 26, Alt with a letter none.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"

namespace qor::forms::test {

// One key: down, character (0: none) and up.
inline void Stroke(Control& window, int keyCode, int shift, int character) {
  InputRouter::KeyDown(window, keyCode, shift);
  if (character != 0) InputRouter::KeyPress(window, character, shift);
  InputRouter::KeyUp(window, keyCode, shift);
}

inline void Keys(Control& window, const std::string& script) {
  static const std::map<std::string, std::pair<int, int>> named = {
      {"Left", {vbKeyLeft, 0}},     {"Right", {vbKeyRight, 0}},   {"Up", {vbKeyUp, 0}},
      {"Down", {vbKeyDown, 0}},     {"Home", {vbKeyHome, 0}},     {"End", {vbKeyEnd, 0}},
      {"PgUp", {vbKeyPageUp, 0}},   {"PgDn", {vbKeyPageDown, 0}}, {"Del", {vbKeyDelete, 0}},
      {"Back", {vbKeyBack, 8}},     {"Enter", {vbKeyReturn, 13}}, {"Esc", {vbKeyEscape, 27}},
      {"Tab", {vbKeyTab, 9}},       {"Space", {vbKeySpace, 32}},  {"F4", {vbKeyF1 + 3, 0}},
      {"Ins", {vbKeyInsert, 0}}};
  for (size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c != '{') {
      const int upper = std::toupper(static_cast<unsigned char>(c));
      const int key = std::isalnum(static_cast<unsigned char>(c)) ? upper : c == ' ' ? vbKeySpace : 0;
      const int shift = std::isupper(static_cast<unsigned char>(c)) ? vbShiftMask : 0;
      if (key == 0) {
        InputRouter::KeyPress(window, static_cast<unsigned char>(c));
        continue;
      }
      Stroke(window, key, shift, static_cast<unsigned char>(c));
      continue;
    }
    const size_t close = script.find('}', i);
    ASSERT_NE(close, std::string::npos) << script;
    std::string name = script.substr(i + 1, close - i - 1);
    i = close;
    int shift = 0;
    if (name.rfind("S+", 0) == 0) shift |= vbShiftMask, name.erase(0, 2);
    if (name.rfind("^", 0) == 0) shift |= vbCtrlMask, name.erase(0, 1);
    if (name.rfind("A+", 0) == 0) shift |= vbAltMask, name.erase(0, 2);
    // Alt with a letter or digit gives no character.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) && (shift & vbAltMask)) {
      Stroke(window, std::toupper(static_cast<unsigned char>(name[0])), shift, 0);
      continue;
    }
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && (shift & vbCtrlMask)) {
      const int letter = std::toupper(static_cast<unsigned char>(name[0]));
      Stroke(window, letter, shift, letter - 'A' + 1);
      continue;
    }
    auto it = named.find(name);
    ASSERT_NE(it, named.end()) << name;
    Stroke(window, it->second.first, shift, it->second.second);
  }
}

}  // namespace qor::forms::test
