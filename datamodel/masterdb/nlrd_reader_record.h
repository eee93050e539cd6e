// Records of the reader master database: one entry per reader class or
// reader type, with its controllers and their configuration memory banks.
#pragma once

#include <map>
#include <memory>

// Preferred communication interface of an entry.
constexpr int NLRD_COMM_SERIAL = 0;
constexpr int NLRD_COMM_USB = 1;
constexpr int NLRD_COMM_TCP = 2;
constexpr int NLRD_COMM_OTHER = 255;

// Release status of an entry.
constexpr int NLRD_STATUS_CONFIDENTIAL = 1;
constexpr int NLRD_STATUS_PRELIMINARY = 2;
constexpr int NLRD_STATUS_FINAL = 3;

// Types of configuration memory banks.
constexpr int NLRD_BANK_UNDEFINED = 0;
constexpr int NLRD_BANK_MAIN_CONFIGURATION = 1;
constexpr int NLRD_BANK_HW_SETTINGS = 0x20;

// Text fields hold up to this many bytes including the terminating zero.
constexpr int NLRD_RECORD_TEXT_SIZE = 101;

struct NLRD_MemoryBankRecord {
    int bankType = NLRD_BANK_UNDEFINED;
    int firstCfgBlock = 0;
    int lastCfgBlock = 0;
    int cfgBlockSize = 0;
};

struct NLRD_ControllerRecord {
    int controllerType = 0;  // NLDM_CTRL_FPGA 1, NLDM_CTRL_RFC 2, NLDM_CTRL_ACC 3
    std::map<int, std::unique_ptr<NLRD_MemoryBankRecord>> memoryBanks;  // by bank type
};

struct NLRD_ReaderRecord {
    NLRD_ReaderRecord() { Init(); }

    // Sets the initial values: no interfaces, frame support 1, serial
    // preferred, status final, empty texts, no controllers.
    void Init();
    // Frees the controllers and their memory banks.
    void Free();

    bool hasSerial;
    bool hasUsb;
    bool hasTcp;
    bool supportQsw;
    int classNumber;
    int typeNumber;
    int frameSupport;
    int preferredInterface;
    int status;
    char name[NLRD_RECORD_TEXT_SIZE];
    char family[NLRD_RECORD_TEXT_SIZE];
    char member[NLRD_RECORD_TEXT_SIZE];
    char subMember[NLRD_RECORD_TEXT_SIZE];
    char shortName[NLRD_RECORD_TEXT_SIZE];
    std::map<int, std::unique_ptr<NLRD_ControllerRecord>> controllers;  // by controller type
    char manual[NLRD_RECORD_TEXT_SIZE];
};
