// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language: which one the desktop asks for, its catalogue (compiled from i18n/*.ts
// and embedded), and the form's own texts as the user reads them.
//
// Russian is the language the program is written in: its texts are the catalogue's sources, so
// a Russian desktop, and one with no language chosen (the C or POSIX locale), sees exactly the
// texts of the code. Any language without a catalogue reads English. UI thread only.
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace ui {

// The languages the program speaks, Russian first.
inline constexpr const char* kLanguages[] = {"ru", "en", "uk", "de",   "fr",
                                             "es", "it", "pl", "pt_BR"};

// Reads one environment variable; empty when unset.
using Environment = std::function<std::string(const char* name)>;

// The language gettext would pick: the first of the LANGUAGE list, or else of the locale named by
// LC_ALL, LC_MESSAGES or LANG (the first one set), that the program speaks; English when none
// does. Under the C or POSIX locale LANGUAGE is ignored, as gettext ignores it, and the texts are
// the program's own (Russian).
std::string chooseLanguage(const Environment& env);
// The same from the process's environment.
std::string chooseLanguage();

// Makes `language` (one of kLanguages) the program's: later texts come from its catalogue. Loads
// nothing for Russian. Installs the catalogue into the application when one exists now or is
// created later (call again after creating it). Returns false for a language without catalogue.
bool useLanguage(const std::string& language);
// The language last made the program's ("ru" until then).
std::string currentLanguage();

// A text of the form (caption, list item, tooltip, message) in the user's language. A numbered
// species ("12-Соловей") keeps its number; the save error keeps its file name and reason.
QString formText(const std::string& text);
// The same as UTF-8, for code that keeps plain strings.
std::string formTextUtf8(const std::string& text);

// A text of another context in the user's language (tr() of a class, the command line's texts).
QString translate(const char* context, const char* text);

}  // namespace ui
