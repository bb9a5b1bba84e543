#pragma once

// Resource numbers of the program (the framework's are in framework/FrameworkIds.h).

#define IDP_OLE_INIT_FAILED 100
#define IDD_MIREL_FORM 101
#define IDR_MAINFRAME 128
#define IDR_MIRELTYPE 129
#define IDD_SET_PARAMETERS 130
#define IDD_PROCESS 131
#define IDD_ABOUT 132

#define IDP_OUT_OF_MEMORY 140
#define IDP_SAVE_OUTPUT_FAILED 141
#define IDP_MATRIX_FILE_INVALID 142
#define IDS_INVALID_INPUT 143
#define IDP_GRANULARITY_NOT_ABOVE_INDEL 144
#define IDP_INDEL_NOT_BELOW_GRANULARITY 145
#define IDP_SAVE_OVER_INPUT 146
#define IDS_RUN_CANCELLED 147
#define IDP_DISCARD_INPUT 148
#define IDP_NO_PICTURE 149
#define IDP_SAVE_PICTURE_FAILED 150
#define IDS_LICENSE 151
#define IDS_OUTPUT_FILTER 152
#define IDS_PICTURE_FILTER 153
#define IDP_INPUT_LAYOUT 154
#define IDS_VERSION 155

// Buttons and panes of the form.
#define IDC_NEW_DATA 1000
#define IDC_INPUT_DATA 1001
#define IDC_START 1002
#define IDC_INPUT 1004
#define IDC_OUTPUT 1005
#define IDC_SET_PARAMETERS 1006
#define IDC_SAVE_OUTPUT 1031

// Menu commands without a button.
#define ID_FIND_EVERY_REPEAT 32800
#define ID_SAVE_PICTURE 32801

// The parameters dialog.
#define IDC_GRANULARITY 1010
#define IDC_MATCH 1011
#define IDC_MISMATCH 1012
#define IDC_INDEL 1013
#define IDC_MATRIX 1020
#define IDC_DATA_TYPE 1021
#define IDC_FILE 1028
#define IDC_MATRIX_FILE 1030

// The progress window.
#define IDC_PROGRESS 1015
#define IDC_STAGE 1018

// The About box.
#define IDC_ABOUT_VERSION 1050
#define IDC_ABOUT_LICENSE 1051

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
