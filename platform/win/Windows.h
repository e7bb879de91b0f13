#pragma once
// The Windows-interface subset in one include: types, messages, windows,
// queues, painting, input, timers, system information, locale, clipboard,
// global memory, regions, scroll bars, dropped files, GDI drawing, message boxes and visual styles.

#include "platform/win/Clipboard.h"
#include "platform/win/Fonts.h"
#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Icons.h"
#include "platform/win/Input.h"
#include "platform/win/Locale.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/Regions.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/ShellApi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Timers.h"
#include "platform/win/UxTheme.h"
#include "platform/win/WinError.h"
#include "platform/win/WinTypes.h"
#include "platform/win/WindowManager.h"
