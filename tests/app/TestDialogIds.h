#pragma once

// The tests' own dialog, for the framework's data exchange and message routing.
#define IDD_EXCHANGE_TEST 900
#define IDC_TEST_NUMBER 901
#define IDC_TEST_TEXT 902
#define IDC_TEST_CHOICE 903
#define IDC_TEST_BUTTON 904
