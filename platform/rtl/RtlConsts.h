#pragma once
// The run-time library's fixed English message texts. Exceptions raised by the
// platform layer use these, so that messages read as the class library's.

namespace vx {

// Conversions and formatting
inline constexpr const char* SInvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* SInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr const char* SInvalidCurrency = "'%s' is not a valid currency value";
inline constexpr const char* SInvalidDate = "'%s' is not a valid date";
inline constexpr const char* SInvalidTime = "'%s' is not a valid time";
inline constexpr const char* SInvalidDateTime = "'%s' is not a valid date and time";
inline constexpr const char* SInvalidDateTimeFloat = "'%g' is not a valid date and time";
inline constexpr const char* SInvalidBoolean = "'%s' is not a valid boolean value";
inline constexpr const char* SInvalidFormat = "Format '%s' invalid or incompatible with argument";
inline constexpr const char* SArgumentMissing = "No argument for format '%s'";
inline constexpr const char* SFormatTooWide = "Width or precision above 65536 in format '%s'";
inline constexpr const char* SDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* STimeEncodeError = "Invalid argument to time encode";
inline constexpr const char* SInvalidDateDay = "(%d, %d) is not a valid DateDay pair";
inline constexpr const char* SInvalidDateWeek = "(%d, %d, %d) is not a valid DateWeek triplet";
inline constexpr const char* SInvalidDateMonthWeek = "(%d, %d, %d, %d) is not a valid DateMonthWeek quad";
inline constexpr const char* SInvalidDayOfWeekInMonth = "(%d, %d, %d, %d) is not a valid DayOfWeekInMonth quad";
inline constexpr const char* SInvalidJulianDate = "%f Julian cannot be represented as a DateTime";
inline constexpr const char* SMissingDateTimeField = "?";
inline constexpr const char* SEncodingNotSupported = "Encoding not supported";
inline constexpr const char* SNoMappingForUnicodeCharacter = "No mapping for the Unicode character exists in the target multi-byte code page";

// Run-time errors
inline constexpr const char* SInvalidCast = "Invalid class typecast";
inline constexpr const char* SAbstractError = "Abstract Error";
inline constexpr const char* SAssertionFailed = "Assertion failed";
inline constexpr const char* SAssertError = "%s (%s, line %d)";
inline constexpr const char* SOperationAborted = "Operation aborted";
inline constexpr const char* SDivByZero = "Division by zero";
inline constexpr const char* SRangeError = "Range check error";
inline constexpr const char* SIntOverflow = "Integer overflow";
inline constexpr const char* SInvalidOp = "Invalid floating point operation";
inline constexpr const char* SZeroDivide = "Floating point division by zero";
inline constexpr const char* SOverflow = "Floating point overflow";
inline constexpr const char* SUnderflow = "Floating point underflow";
inline constexpr const char* SOutOfMemory = "Out of memory";
inline constexpr const char* SOutOfResources = "Out of system resources";
inline constexpr const char* SInvalidPointer = "Invalid pointer operation";
inline constexpr const char* SArgumentOutOfRange = "Argument out of range";
inline constexpr const char* SArgumentInvalid = "Invalid argument";
inline constexpr const char* SOSError = "System Error.  Code: %d.\n%s";
inline constexpr const char* SUnkOSError = "A call to an OS function failed";

// Variants
inline constexpr const char* SInvalidVarCast = "Invalid variant type conversion";
inline constexpr const char* SInvalidVarOp = "Invalid variant operation";
inline constexpr const char* SInvalidVarNullOp = "Invalid NULL variant operation";
inline constexpr const char* SVarTypeCouldNotConvert = "Could not convert variant of type (%s) into type (%s)";
inline constexpr const char* SVarTypeConvertOverflow = "Overflow while converting variant of type (%s) into type (%s)";
inline constexpr const char* SVarOverflow = "Variant overflow";
inline constexpr const char* SVarInvalid = "Invalid argument";
inline constexpr const char* SVarBadType = "Invalid variant type";
inline constexpr const char* SVarNotImplemented = "Operation not supported";
inline constexpr const char* SVarOutOfMemory = "Variant operation ran out memory";
inline constexpr const char* SVarUnexpected = "Unexpected variant error";
inline constexpr const char* SVarNotArray = "Variant is not an array";
inline constexpr const char* SVarArrayBounds = "Variant or safe array index out of bounds";
inline constexpr const char* SVarArrayLocked = "Variant or safe array is locked";
inline constexpr const char* SVarArrayCreate = "Error creating variant or safe array";
inline constexpr const char* SVarTypeRangeCheck1 = "Range check error for variant of type (%s)";
inline constexpr const char* SVarTypeRangeCheck2 = "Range check error while converting variant of type (%s) into type (%s)";
inline constexpr const char* SVarTypeTooManyCustom = "Too many custom variant types have been registered";
inline constexpr const char* SVarTypeAlreadyUsedWithPrefix = "Custom variant type (%s%.4x) already used by %s";
inline constexpr const char* SVarTypeNotUsableWithPrefix = "Custom variant type (%s%.4x) is not usable";
inline constexpr const char* SVarTypeOutOfRangeWithPrefix = "Custom variant type (%s%.4x) is out of range";

// Lists and strings
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SListCapacityError = "List capacity out of bounds (%d)";
inline constexpr const char* SListCountError = "List count out of bounds (%d)";
inline constexpr const char* SDuplicateString = "String list does not allow duplicates";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted list";
inline constexpr const char* SDuplicateItem = "List does not allow duplicates ($0%x)";

// Object model
inline constexpr const char* SAssignError = "Cannot assign a %s to a %s";
inline constexpr const char* SDuplicateName = "A component named %s already exists";
inline constexpr const char* SInvalidName = "'%s' is not a valid component name";
inline constexpr const char* SComponentNameTooLong = "Component name '%s' exceeds 64 character limit";
inline constexpr const char* SClassNotFound = "Class %s not found";
inline constexpr const char* SDuplicateClass = "A class named %s already exists";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SNoInterface = "Interface not supported";

// Streams and files
inline constexpr const char* SFCreateError = "Cannot create file %s";
inline constexpr const char* SFCreateErrorEx = "Cannot create file \"%s\". %s";
inline constexpr const char* SFOpenError = "Cannot open file %s";
inline constexpr const char* SFOpenErrorEx = "Cannot open file \"%s\". %s";
inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";
inline constexpr const char* SMemoryStreamError = "Out of memory while expanding memory stream";
inline constexpr const char* SCantWriteResourceStreamError = "Can't write to a read-only resource stream";
inline constexpr const char* SResNotFound = "Resource %s not found";
inline constexpr const char* SInvalidImage = "Invalid stream format";

// Threads
inline constexpr const char* SThreadCreateError = "Thread creation error: %s";
inline constexpr const char* SThreadError = "Thread Error: %s (%d)";
inline constexpr const char* SThreadExternalTerminate = "Cannot terminate an externally created thread";
inline constexpr const char* SThreadExternalWait = "Cannot wait for an externally created thread";
inline constexpr const char* SThreadStartError = "Cannot call Start on a running or suspended thread";
inline constexpr const char* SCheckSynchronizeError = "CheckSynchronize called from thread $%x, which is NOT the main thread";

// Encodings and string builders
inline constexpr const char* SInvalidCodePage = "Invalid code page";
inline constexpr const char* SByteIndexOutOfBounds = "Start index out of bounds (%d)";
inline constexpr const char* SInvalidCharCount = "Invalid count (%d)";
inline constexpr const char* SParamIsNil = "Parameter %s cannot be nil";
inline constexpr const char* SParamIsNegative = "Parameter %s cannot be a negative value";
inline constexpr const char* SInputBufferExceed = "Input buffer exceeded for %s = %d, %s = %d";

// Interfaces and ownership
inline constexpr const char* SInvalidGUID = "'%s' is not a valid GUID value";
inline constexpr const char* SComponentOwnerCycle = "Component %s cannot own itself or one of its owners";

inline constexpr const char* SInvalidTimeStamp = "'%d.%d' is not a valid timestamp";

// Threads (continued)
inline constexpr const char* SThreadExternalCheckTerminated = "Cannot call CheckTerminated on an externally created thread";
inline constexpr const char* SThreadNotStarted = "Cannot wait for a thread that has not been started";

// Published properties
inline constexpr const char* SUnknownProperty = "Property %s does not exist";
inline constexpr const char* SInvalidPropertyType = "Invalid property type: %s";
inline constexpr const char* SInvalidPropertyElement = "Invalid property element: %s";
inline constexpr const char* SReadOnlyProperty = "Property is read-only";
inline constexpr const char* SWriteOnlyProperty = "Property is write-only";

// Component streaming and the form-file parser
inline constexpr const char* SPropertyException = "Error reading %s%s%s: %s";
inline constexpr const char* SInvalidPropertyPath = "Invalid property path";
inline constexpr const char* SAncestorNotFound = "Ancestor for '%s' not found";
inline constexpr const char* SParseError = "%s on line %d";
inline constexpr const char* SIdentifierExpected = "Identifier expected";
inline constexpr const char* SStringExpected = "String expected";
inline constexpr const char* SNumberExpected = "Number expected";
inline constexpr const char* SCharExpected = "'%s' expected";
inline constexpr const char* SSymbolExpected = "%s expected";
inline constexpr const char* SInvalidBinary = "Invalid binary value";
inline constexpr const char* SInvalidString = "Invalid string constant";
inline constexpr const char* SLineTooLong = "Line too long";
inline constexpr const char* SStreamNameTooLong = "'%s' is too long for a stream name (255 bytes at most)";
inline constexpr const char* SStreamValueTooLong = "Value of %d bytes exceeds the end of the stream";
inline constexpr const char* SStreamNestingTooDeep = "Stream nesting deeper than %d levels";

// INI files and the registry store
inline constexpr const char* SIniFileWriteError = "Unable to write to %s";
inline constexpr const char* SIniFileInvalidName = "'%s' is not a valid section or key name";
inline constexpr const char* SIniFileInvalidBinary = "Invalid binary value for '%s'";
inline constexpr const char* SIniFileValueLineBreak = "The value of '%s' holds a line break";
inline constexpr const char* SRegCreateFailed = "Failed to create key %s";
inline constexpr const char* SRegGetDataFailed = "Failed to get data for '%s'";
inline constexpr const char* SRegSetDataFailed = "Failed to set data for '%s'";
inline constexpr const char* SInvalidRegType = "Invalid data type for '%s'";
inline constexpr const char* SRegStoreDamaged = "Registry store %s is damaged at line %d: %s";

// Graphics and image lists
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SInvalidIcon = "Icon image is not valid";
inline constexpr const char* SInvalidMetafile = "Metafile is not valid";
inline constexpr const char* SInvalidPixelFormat = "Invalid pixel format";
inline constexpr const char* SUnknownExtension = "Unknown picture file extension (.%s)";
inline constexpr const char* SNoCanvasHandle = "Canvas does not allow drawing";
inline constexpr const char* SScanLine = "Scan line index out of range";
inline constexpr const char* SChangeIconSize = "Cannot change the size of an icon";
inline constexpr const char* SMetafileNoStream = "Metafiles cannot be read from or written to streams";
inline constexpr const char* SUnsupportedImageSave = "Saving this image format is not supported";
inline constexpr const char* SVBitmaps = "Bitmaps";
inline constexpr const char* SVIcons = "Icons";
inline constexpr const char* SVEnhMetafiles = "Enhanced Metafiles";
inline constexpr const char* SVMetafiles = "Metafiles";
inline constexpr const char* SAllFilter = "All";
inline constexpr const char* SPNGImage = "Portable Network Graphics";
inline constexpr const char* SJPEGImage = "JPEG Image File";
inline constexpr const char* SGIFImage = "GIF Image";
inline constexpr const char* SInvalidImageList = "Invalid ImageList";
inline constexpr const char* SReplaceImage = "Unable to Replace Image";
inline constexpr const char* SImageIndexError = "Invalid ImageList Index";
inline constexpr const char* SInvalidImageSize = "Invalid image size";

// Edit controls.
inline constexpr const char* SMaskEditErr = "Invalid input value. Use escape key to abandon changes";
inline constexpr const char* SRichEditLoadFail = "Failed to Load Stream";

// Menus and short cuts
inline constexpr const char* SMenuIndexError = "Menu index out of range";
inline constexpr const char* SMenuReinserted = "Menu inserted twice";
inline constexpr const char* SMenuNotFound = "Sub-menu is not in menu";
inline constexpr const char* SMenuCommandsExhausted = "Too many menu items";
inline constexpr const char* SmkcBkSp = "BkSp";
inline constexpr const char* SmkcTab = "Tab";
inline constexpr const char* SmkcEsc = "Esc";
inline constexpr const char* SmkcEnter = "Enter";
inline constexpr const char* SmkcSpace = "Space";
inline constexpr const char* SmkcPgUp = "PgUp";
inline constexpr const char* SmkcPgDn = "PgDn";
inline constexpr const char* SmkcEnd = "End";
inline constexpr const char* SmkcHome = "Home";
inline constexpr const char* SmkcLeft = "Left";
inline constexpr const char* SmkcUp = "Up";
inline constexpr const char* SmkcRight = "Right";
inline constexpr const char* SmkcDown = "Down";
inline constexpr const char* SmkcIns = "Ins";
inline constexpr const char* SmkcDel = "Del";
inline constexpr const char* SmkcShift = "Shift+";
inline constexpr const char* SmkcCtrl = "Ctrl+";
inline constexpr const char* SmkcAlt = "Alt+";

// Controls.
inline constexpr const char* SParentRequired = "Control '%s' has no parent window";
inline constexpr const char* SCannotFocus = "Cannot focus a disabled or invisible window";
inline constexpr const char* SControlParentSetToSelf = "A control cannot have itself as its parent";
inline constexpr const char* SWindowDCError = "Error creating window device context";
inline constexpr const char* SWindowClass = "Error creating window class";
inline constexpr const char* SWindowCreate = "Error creating window";

// Dictionaries
inline constexpr const char* SGenericDuplicateItem = "Duplicates not allowed";

// Forms, the application and timers.
inline constexpr const char* SCannotShowModal = "Cannot make a visible window modal";
inline constexpr const char* SNoTimers = "Not enough timers available";
inline constexpr const char* SMessageLoopStalled =
    "The message loop has nothing to wait for: no message is pending and none can arrive";

// Clipboard
inline constexpr const char* SCannotOpenClipboard = "Cannot open clipboard";
inline constexpr const char* SCannotSetClipboardData = "Cannot put data of format %d on the clipboard";

// Message dialogs and common dialogs
inline constexpr const char* SMsgDlgWarning = "Warning";
inline constexpr const char* SMsgDlgError = "Error";
inline constexpr const char* SMsgDlgInformation = "Information";
inline constexpr const char* SMsgDlgConfirm = "Confirm";
inline constexpr const char* SMsgDlgYes = "&Yes";
inline constexpr const char* SMsgDlgNo = "&No";
inline constexpr const char* SMsgDlgOK = "OK";
inline constexpr const char* SMsgDlgCancel = "Cancel";
inline constexpr const char* SMsgDlgHelp = "&Help";
inline constexpr const char* SMsgDlgAbort = "&Abort";
inline constexpr const char* SMsgDlgRetry = "&Retry";
inline constexpr const char* SMsgDlgIgnore = "&Ignore";
inline constexpr const char* SMsgDlgAll = "&All";
inline constexpr const char* SMsgDlgNoToAll = "N&o to All";
inline constexpr const char* SMsgDlgYesToAll = "Yes to &All";
inline constexpr const char* SMsgDlgClose = "&Close";
inline constexpr const char* SDlgFileNotFound = "%s\nFile not found.\nCheck the file name and try again.";
inline constexpr const char* SDlgPathNotFound = "%s\nPath does not exist.\nCheck the path and try again.";
inline constexpr const char* SDlgCreatePrompt = "%s\nThis file does not exist.\nDo you want to create it?";
inline constexpr const char* SDlgOverwritePrompt = "%s already exists.\nDo you want to replace it?";
inline constexpr const char* SDlgFontSizeRange = "Size must be between %d and %d points.";
inline constexpr const char* SDlgPageRange = "This value is not within the page range.\nEnter a number between %d and %d.";
inline constexpr const char* SDlgBadMargins = "The margins overlap or they are off the paper.\nEnter a different margin.";
inline constexpr const char* SDlgNoScriptedAnswer = "The scripted answer does not fit a %s";
inline constexpr const char* SDlgBadMessageButtons = "A message dialog needs at least one button";

inline constexpr const char* SScrollBarRange = "Scrollbar property out of range";
inline constexpr const char* SImageCanvasNeedsBitmap = "Can only modify an image if it contains a bitmap";

inline constexpr const char* SUDAssociated = "%s is already associated with %s";
inline constexpr const char* SUDNotAssociable = "%s cannot be associated with an up-down control";

inline constexpr const char* STreeNodeOfAnotherTree = "Tree node belongs to another tree";

inline constexpr const char* SDateTimeMax = "Date exceeds maximum of %s";
inline constexpr const char* SDateTimeMin = "Date is less than minimum of %s";

inline constexpr const char* SFailSetCalDateTime = "Failed to set calendar date or time";
inline constexpr const char* SInvalidCalendarView = "Invalid calendar view";

inline constexpr const char* SStyleHookClassRegistered = "Style hook class '%s' is already registered for '%s'";

// Titles of the common dialogs when the component gives none.
inline constexpr const char* SDlgOpenTitle = "Open";
inline constexpr const char* SDlgSaveTitle = "Save As";
inline constexpr const char* SDlgFontTitle = "Font";
inline constexpr const char* SDlgColorTitle = "Color";
inline constexpr const char* SDlgPrintTitle = "Print";
inline constexpr const char* SDlgPrinterSetupTitle = "Print Setup";
inline constexpr const char* SDlgPageSetupTitle = "Page Setup";
// Further texts are added here by the units that raise them.

}  // namespace vx
