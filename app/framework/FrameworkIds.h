#pragma once

// Numbers of the framework's standard commands, windows and strings; shared by
// code and resource scripts, so only #define lines here.

// Commands.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_SELECT_ALL 57642
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_HELP_FINDER 57667
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681

// Status bar panes.
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139

// Child windows of a frame.
#define AFX_IDW_STATUS_BAR 59393
#define AFX_IDW_PANE_FIRST 59648

// Strings every program supplies.
#define AFX_IDS_APP_TITLE 57344
#define AFX_IDS_IDLEMESSAGE 57345

// The framework's own texts (in Framework.rc).
#define AFX_IDS_UNTITLED 61440
#define AFX_IDS_ALLFILTER 61441
#define AFX_IDP_FAILED_TO_OPEN_DOC 61442
#define AFX_IDP_FAILED_TO_SAVE_DOC 61443
#define AFX_IDP_PARSE_INT 61444
#define AFX_IDP_PARSE_INT_RANGE 61445
#define AFX_IDP_FAILED_MEMORY_ALLOC 61446
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 61447
#define AFX_IDP_REPLACE_FILE 61448
