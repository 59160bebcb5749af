// The demonstration's own commands (the framework's keep their values).
#pragma once

#include <tv/types.h>

// Numbers the commands that TDemoApp::handleEvent looks up in commandTable; values must stay
// distinct, since the number alone picks the handler.
const ushort cmAbout = 100, cmRefreshScreen = 101, cmColors = 102, cmNextPalette = 103,
             cmLoadConfig = 104, cmSaveConfig = 105, cmToggleScreen = 106, cmUserScreen = 107;
// cmCloseButtonMenu has no handler: buttonMenu stops on it instead of posting it.
const ushort cmParamDemo = 114, cmChangeText = 115, cmFormatTest = 116, cmButtonMenu = 117,
             cmCloseButtonMenu = 118, cmInputBoxes = 119, cmStreamMsgBox = 120,
             cmStreamInputBoxes = 121, cmExplodeDemo = 122, cmExplodeResource = 123,
             cmOptionsDemo = 124, cmThermoDemo = 125, cmWindowDemo = 126, cmBarDemo = 127;
