#pragma once
// Fonts of the drawing layer: the fontconfig configuration that maps the
// Windows face names to the fonts the project ships with (Liberation,
// metric-compatible with Arial, Times New Roman and Courier New, and
// DejaVu for the characters they lack), and what can be asked about it.
//
// The configuration is the file resources/fonts/fonts.conf, compiled into
// the library; it is loaded when the first font is needed, so that text
// measures the same on every machine. Setting VEXOR_FONTCONFIG_FILE in the
// environment, or calling SetFontConfigurationFile before the first font
// is used, loads another file instead; the value "system" uses the
// machine's own fontconfig configuration.

#include "platform/rtl/Types.h"

namespace vx {

// False when the file does not exist. Takes effect only before the first
// font is used.
bool SetFontConfigurationFile(const String& FileName);
// Where the configuration came from: a file name, "(compiled-in)" or
// "system".
String FontConfigurationSource();
// The family that a face name (any Windows name, "Default", or a generic
// name such as "sans-serif") is drawn with.
String ResolveFontFamily(const String& FaceName);
// The families available, sorted, without duplicates.
std::vector<String> FontFamilyNames();
// How many texts the font cache has shaped since the start (for tests that
// check that measuring and drawing the same text reuses the shaped text).
UInt64 FontCacheShapeCount();

}  // namespace vx
