// Numbers of the wizard: dialog templates, controls, page states and the
// window messages between the update worker, the pages and the output
// window.
#pragma once

#include "platform/ui/ui_types.h"

// ---- Dialog templates -------------------------------------------------------
constexpr int IDD_FWUPD_MAIN = 133;
constexpr int IDD_FWUPD_WELCOME = 10;
constexpr int IDD_FWUPD_DETECT = 12;
constexpr int IDD_FWUPD_SELFILE = 13;
constexpr int IDD_FWUPD_SUMMARY = 14;
constexpr int IDD_FWUPD_PROCESSUPD = 15;
constexpr int IDD_FWUPD_LOG_OPTIONS = 12010;
constexpr int IDD_FWUPD_SERIAL_OPTIONS = 136;
constexpr int IDD_FWUPD_READER_AUTHENT = 858;
constexpr int IDD_FWUPD_WAIT_BOX = 137;

// ---- Controls of the frame --------------------------------------------------
constexpr int IDC_FWUPD_PAGE_FRAME = 1412;
constexpr int IDC_FWUPD_CANCEL = 1000;
constexpr int IDC_FWUPD_NEXT = 1003;
constexpr int IDC_FWUPD_BACK = 1005;
constexpr int IDC_FWUPD_SHOW_LOGFILE = 1007;
constexpr int IDC_FWUPD_LOG_OPTIONS = 1010;

// ---- Pictures ---------------------------------------------------------------
constexpr int IDB_FWUPD_WELCOME = 12021;
// The small picture of the Detect, file, Summary and update pages.
constexpr int IDB_FWUPD_PAGE = 12025;

// ---- Controls of the Log Options dialog -------------------------------------
constexpr int IDC_FWUPD_PROTOCOL_LOG = 12011;
constexpr int IDC_FWUPD_SERIAL_LOG = 12012;
constexpr int IDC_FWUPD_LOG_LEVEL_LOW = 12013;
constexpr int IDC_FWUPD_LOG_LEVEL_HIGH = 12014;
constexpr int IDC_FWUPD_LOG_LEVEL_VERY_HIGH = 12015;
constexpr int IDC_FWUPD_KEEP_LOGS = 12017;

// ---- Controls of the serial options dialog ----------------------------------
constexpr int IDC_FWUPD_DTR = 1023;
constexpr int IDC_FWUPD_RTS = 1025;

// ---- Controls of the Detect page -------------------------------------------
constexpr int IDC_FWUPD_DETECT = 1008;
constexpr int IDC_FWUPD_RADIO_COM = 1001;
constexpr int IDC_FWUPD_RADIO_USB = 1004;
constexpr int IDC_FWUPD_RADIO_TCP = 1009;
constexpr int IDC_FWUPD_COM_PORT = 1031;
constexpr int IDC_FWUPD_BUS_ADDRESS = 1030;
constexpr int IDC_FWUPD_IP_ADDRESS = 1865;
constexpr int IDC_FWUPD_TCP_PORT = 1868;
constexpr int IDC_FWUPD_MORE = 1018;
constexpr int IDC_FWUPD_READER_LIST = 1015;
// The busy line over the list while a search blocks the page.
constexpr int IDC_FWUPD_SEARCHING = 12030;

// ---- Controls of the reader login dialog ------------------------------------
constexpr int IDC_FWUPD_KEY_TYPE = 1805;
constexpr int IDC_FWUPD_KEY_LENGTH = 28421;
constexpr int IDC_FWUPD_KEY = 1363;

// ---- Controls of the file page ----------------------------------------------
constexpr int IDC_FWUPD_PATH = 1024;
constexpr int IDC_FWUPD_SELECT_PATH = 1026;
constexpr int IDC_FWUPD_FILE_LIST = 1033;
constexpr int IDC_FWUPD_SHOW_ALL = 12016;
// The line below the list that says the folder does not exist.
constexpr int IDC_FWUPD_FOLDER_MISSING = 12031;

// ---- Controls of the Summary page -------------------------------------------
constexpr int IDC_FWUPD_SUMMARY_TEXT = 1027;
constexpr int IDC_FWUPD_SUMMARY_HEAD = 1028;
constexpr int IDC_FWUPD_SUMMARY_HINT = 1029;

// ---- Controls of the update page --------------------------------------------
constexpr int IDC_FWUPD_REPEAT = 12000;
constexpr int IDC_FWUPD_UPDATE_CHECK1 = 12001;  // to 12004
constexpr int IDC_FWUPD_UPDATE_NAME1 = 12007;   // to 12010
constexpr int IDC_FWUPD_PACKAGE = 1006;
constexpr int IDC_FWUPD_PACKAGE_COUNT = 1012;
constexpr int IDC_FWUPD_REPEAT_COUNTER = 1017;
constexpr int IDC_FWUPD_PROGRESS = 1002;
constexpr int IDC_FWUPD_START_UPDATE = 1022;
constexpr int IDC_FWUPD_OUTPUT = 1027;
// Updates the update page shows (and the run performs) at most.
constexpr int kFwUpdMaxShownUpdates = 4;

// ---- Page states ------------------------------------------------------------
constexpr int NLDM_FWUPD_PAGE_WELCOME = 1;
constexpr int NLDM_FWUPD_PAGE_DETECT = 3;
constexpr int NLDM_FWUPD_PAGE_SELFILE = 102;
constexpr int NLDM_FWUPD_PAGE_SUMMARY = 103;
constexpr int NLDM_FWUPD_PAGE_PROCESSUPD = 104;

// ---- Window messages --------------------------------------------------------
// A notice of the update worker (wParam: text or null, lParam: notice type)
// or a file of the file scan (wParam: the search on the file, lParam: row).
constexpr unsigned WM_FWUPD_WORKER_NOTIFY = 0x425;
constexpr unsigned WM_FWUPD_SCAN_FINISHED = 0x441;
// The end of an update run (wParam: its result).
constexpr unsigned WM_FWUPD_UPDATE_FINISHED = 0x445;
constexpr unsigned WM_FWUPD_START_SEARCH = 0x449;
constexpr unsigned WM_FWUPD_REPEAT_UPDATE = 0x44F;
// To the output window: append a text (lParam non-zero: do not scroll),
// clear a range of characters, stream in a file object.
constexpr unsigned WM_FWUPD_APPEND_TEXT = 0x4FA;
constexpr unsigned WM_FWUPD_APPEND_TEXT_ALT = 0x405;
constexpr unsigned WM_FWUPD_CLEAR_TEXT = 0x4FB;
constexpr unsigned WM_FWUPD_STREAM_IN_OBJECT = 0x4FD;
