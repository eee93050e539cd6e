// The barcode engine procedure against the simulated reader on the virtual
// clock: the installed-version decision in both forms of the reader
// information, one image record in each upload frame, the internal update,
// the wait for the reader on the USB bus, the engine's configuration reset
// and the version read back.
#include <gtest/gtest.h>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_barcode.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;

// An engine image: eight header bytes, records of the given sizes (a length
// byte, three bytes the engine keeps, the data), the closing 0 and two
// trailing bytes.
Bytes EngineImage(const std::vector<std::uint8_t>& sizes) {
    // The eight header bytes are 0xEE, so a parser that kept any header byte as record data would
    // produce records that differ from the ones Records() expects.
    Bytes image(8, 0xEE);
    // The data bytes are numbered across all records rather than per record, so records of equal
    // length still differ. The uint8_t counter wraps past 255, so long images such as {200, 17,
    // 255, 1} repeat values.
    std::uint8_t next = 1;
    for (std::uint8_t size : sizes) {
        // This is the record head: the length byte, then three fixed bytes that the engine keeps
        // and that Records() leaves out.
        image.insert(image.end(), {size, 0xAA, 0xBB, 0xCC});
        for (int i = 0; i < size; ++i) image.push_back(next++);
    }
    // The 0x00 is read as a zero length byte and ends the record walk. The two bytes after it are
    // the trailing bytes the procedure expects after the closing 0.
    image.insert(image.end(), {0x00, 0x5A, 0x5B});
    return image;
}

// The records as the engine takes them: the length byte and the data.
std::vector<Bytes> Records(const Bytes& image) {
    std::vector<Bytes> records;
    // Each record takes its length plus 4 bytes, and the walk stops at a zero length byte. For
    // EngineImage({10}), the record starts at 8 and the next length byte is at 8 + 14 = 22, which
    // holds the closing 0.
    for (std::size_t at = 8; image[at] != 0; at += image[at] + 4u) {
        Bytes record = {image[at]};
        // The data begins 4 bytes after the length byte, which skips the three kept bytes.
        record.insert(record.end(), image.begin() + long(at) + 4, image.begin() + long(at) + 4 + image[at]);
        records.push_back(record);
    }
    return records;
}

// A Palmo compact vK with the reader firmware given whose engine runs the
// version given (in the firmware's form) and flashes 1.4.2.
nlsim::ReaderConfig BarcodeReader(std::array<std::uint8_t, 3> firmware, std::array<std::uint16_t, 3> engine,
                                  const std::string& text = "") {
    // The procedure under test is run against reader type 396 throughout this file.
    nlsim::ReaderConfig config = nlsim::DefaultConfig(396);
    // The first three bytes of info block 0x00 hold the reader firmware version. That version
    // selects which form of the reader information the installed-version decision reads.
    for (std::size_t i = 0; i < 3; ++i) config.info[0x00][i] = firmware[i];
    config.barcode.version = engine;
    config.barcode.text = text;
    // Flash target 0x0B is the one that appears in the barcode upload frame. After flashing it
    // reports 1.4.2, the version the read-back is expected to print.
    config.flash[0x0B].newVersion = {1, 4, 2};
    return config;
}

TEST(Barcode, RecordsInternalUpdateReEnumerationAndReadBack) {
    // Firmware 1.98.9 makes the procedure read the text form of the installed version, and 2.0.0
    // makes it read the numbers. Both forms must yield the same flow.
    for (std::array<std::uint8_t, 3> firmware : {std::array<std::uint8_t, 3>{1, 98, 9}, {2, 0, 0}}) {
        SCOPED_TRACE(int(firmware[0]));
        FlashBench bench(BarcodeReader(firmware, {1, 4, 1}), Port::Usb);
        // The engine answers busy once to the internal update, which is why the log shows "busy"
        // before "OK".
        bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.internalBusy = 1; });
        auto& host = bench.Host();
        // The image has four records, including the largest length byte 255 and the smallest
        // non-zero length 1. Each record must travel in its own upload frame.
        const Bytes image = EngineImage({200, 17, 255, 1});
        host.AddItem(NLDM_CTRL_BC, image, "1.4.2");
        // LOGPROT is captured before the run so the test can check that the procedure restores it.
        const std::string logprot = bench.ReaderPara("LOGPROT");

        nlfl::UpdateBC_Palmo_compact_vK(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_FALSE(host.errorFlag);
        // The engine must receive exactly the length byte and data of every record, without the
        // three kept bytes.
        EXPECT_EQ(bench.Sim().BarcodeRecords(), Records(image));
        const auto uploads = bench.FlashEntries(0x03);
        ASSERT_EQ(uploads.size(), 4u);
        for (std::size_t i = 0; i < uploads.size(); ++i) {
            EXPECT_EQ(uploads[i].number, int(i + 1));
            // Every upload frame but the last carries flag 0x80, and the last carries 0x00.
            EXPECT_EQ(uploads[i].flag, i + 1 < uploads.size() ? 0x80 : 0x00);
        }
        EXPECT_EQ(host.events, (std::vector<std::string>{"reset", "range 4", "range 4", "progress 1/4", "progress 2/4",
                                                         "progress 3/4", "progress 4/4"}));
        EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);
        // Back on the bus: the engine's configuration reset, then its version.
        const auto commands = bench.Commands();
        ASSERT_GE(commands.size(), 3u);
        // These three commands must be the last ones the reader sees, in this order.
        EXPECT_EQ(std::vector<int>(commands.end() - 3, commands.end()), (std::vector<int>{0x8C, 0x66, 0x6E}));
        // The port timeout is 5000 ms once the procedure ends.
        EXPECT_EQ(bench.PortTimeout(), 5000);
        // The installed version 1.4.2 is printed as VS1-4-R2. The "busy" line comes from the
        // single busy answer set up above.
        EXPECT_EQ(host.log.substr(host.log.find("3. Step")),
                  "3. Step: Upload and flash Data...\r\n"
                  "Upload Package 1...Upload Package 2...Upload Package 3...Upload Package 4..."
                  "4. Step: Start internal Update...busy\n\r\n"
                  "OK\n\r\n"
                  "Waiting for reboot of Reader...reconnected successful\n\r\n"
                  "Barcode engine configuration reset\n\r\n"
                  "New version of Barcode Engine: VS1-4-R2\nState: Ok\n\r\n");
    }
}

TEST(Barcode, OneRecordImageFrame) {
    FlashBench bench(BarcodeReader({2, 0, 0}, {1, 4, 1}), Port::Usb);
    auto& host = bench.Host();
    // The image has one record of length 2: kept bytes AA BB CC, data D1 D2, the closing 0 and the
    // two trailing bytes 01 02.
    const Bytes image = {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0xAA, 0xBB, 0xCC, 0xD1, 0xD2, 0x00, 0x01, 0x02};
    host.AddItem(NLDM_CTRL_BC, image, "1.4.2");

    nlfl::UpdateBC_Palmo_compact_vK(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    const auto frames = bench.FlashFrames();
    // Two frames come before the upload, so the upload frame is at index 2.
    ASSERT_GE(frames.size(), 3u);
    // The frame ends with the record's length byte and its data, 02 D1 D2. The kept bytes AA BB CC
    // do not appear in it.
    EXPECT_EQ(frames[2], "02 00 0F 00 0F 0B 03 00 00 01 02 D1 D2");
}

TEST(Barcode, InstalledVersionDecision) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 3> firmware;
        std::array<std::uint16_t, 3> engine;
        const char* text;  // "" the engine's usual text
        const char* file;
        bool update;
    } cases[] = {
        {"text", {1, 98, 9}, {1, 4, 2}, "", "1.4.2", false},
        // Leading zeros are decimal digits.
        {"text with zeros", {1, 98, 9}, {1, 4, 2}, "S1-04-R2", "1.4.2", false},
        {"text with 08", {1, 98, 9}, {1, 8, 2}, "S1-08-R2", "1.8.2", false},
        {"unreadable text", {1, 98, 9}, {1, 4, 2}, "V1.4.2", "1.4.2", true},
        {"numbers", {2, 0, 0}, {1, 4, 2}, "", "1.4.2", false},
        {"numbers from 1.99.0", {1, 99, 0}, {1, 4, 2}, "", "1.4.2", false},
        {"older engine", {2, 0, 0}, {1, 4, 1}, "", "1.4.2", true},
        // A pre-release is never what is installed.
        {"pre-release", {2, 0, 0}, {1, 4, 2}, "", "1.4.2-rc1", true},
    };
    // Each case runs a fresh bench whose engine reports c.engine in the form chosen by c.firmware.
    // The case is then checked against the version string given with the image.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(BarcodeReader(c.firmware, c.engine, c.text), Port::Usb);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_BC, EngineImage({10}), c.file);

        nlfl::UpdateBC_Palmo_compact_vK(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        // Upload frames must be sent exactly when the case expects an update.
        EXPECT_EQ(bench.FlashFrames().empty(), !c.update);
        if (!c.update) {
            EXPECT_EQ(host.shown, "No update required\n");
        }
    }
}

TEST(Barcode, NumbersOutsideTheSectionAreNoVersion) {
    // An offset that puts the numbers behind the section's 30 bytes.
    const NLDM_FwUpdVersion firmware(2, 0, 0, "");
    unsigned char section[30] = {};
    // Byte 3 is the offset of the numbers. At 21 the numbers would reach one byte past the 30, so
    // the result is no version, shown by major -1.
    section[3] = 21;
    EXPECT_EQ(nlfl::InstalledBarcodeVersion(section, 30, firmware).major, -1);
    // At offset 20 the numbers end at byte 29, the section's last byte, and that byte supplies the
    // patch.
    section[3] = 20;
    section[29] = 2;
    const NLDM_FwUpdVersion inside = nlfl::InstalledBarcodeVersion(section, 30, firmware);
    EXPECT_EQ(inside.patch, 2);
}

TEST(Barcode, RefusedBeforeAnyFrame) {
    struct Case {
        const char* name;
        Port port;
        Bytes image;
        int lastError;
        const char* line;
    } cases[] = {
        {"trailing byte", Port::Usb,
         Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0xAA, 0xBB, 0xCC, 0xD1, 0xD2, 0x00, 0x01, 0x02, 0x03},
         NLDM_FWUPD_ERR_FILE_CORRUPTION, "Corrupt update image"},
        {"header only", Port::Usb, Bytes(8, 0), NLDM_FWUPD_ERR_FILE_CORRUPTION, "Corrupt update image"},
        {"record past the end", Port::Usb, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x09, 1, 2, 3, 4, 0, 0, 0},
         NLDM_FWUPD_ERR_FILE_CORRUPTION, "Corrupt update image"},
        {"serial port", Port::Serial, EngineImage({10}), NLDM_FWUPD_ERR_PORT_TYPE,
         "The barcode engine can only be updated over USB"},
        {"tcp port", Port::Tcp, EngineImage({10}), NLDM_FWUPD_ERR_PORT_TYPE,
         "The barcode engine can only be updated over USB"},
    };
    // Every refusal must set the error flag, show exactly one line, and leave the reader without a
    // single flash frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(BarcodeReader({2, 0, 0}, {1, 4, 1}), c.port);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_BC, c.image, "1.4.2");

        nlfl::UpdateBC_Palmo_compact_vK(host);

        EXPECT_EQ(host.lastError, c.lastError);
        EXPECT_TRUE(host.errorFlag);
        EXPECT_EQ(host.shown, std::string(c.line) + "\n");
        EXPECT_TRUE(bench.FlashFrames().empty());
    }
}

TEST(Barcode, FailedUploadEndsBeforeTheInternalUpdate) {
    FlashBench bench(BarcodeReader({2, 0, 0}, {1, 4, 1}), Port::Usb);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BC, EngineImage({10, 20, 30}), "1.4.2");
    // Package 2 of the upload is answered with status 0x12.
    bench.Sim().AddFault(Rule("status:12@cmd=0F,sub=03,pkg=2"));
    const int timeout = bench.PortTimeout();
    const std::string logprot = bench.ReaderPara("LOGPROT");

    nlfl::UpdateBC_Palmo_compact_vK(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(host.errorFlag);
    // The upload stops at the failing second package, and no internal update (sub-command 0x04) is
    // ever sent.
    EXPECT_EQ(bench.FlashEntries(0x03).size(), 2u);
    EXPECT_TRUE(bench.FlashEntries(0x04).empty());
    EXPECT_TRUE(host.shown.ends_with("...failed (status byte = 0x12)\n")) << host.shown;
    // The port timeout and LOGPROT are restored even when the upload fails.
    EXPECT_EQ(bench.PortTimeout(), timeout);
    EXPECT_EQ(bench.ReaderPara("LOGPROT"), logprot);
}

TEST(Barcode, InternalUpdateRefused) {
    // A refusal, and an engine that stays busy for ten minutes, are -416
    // without the error flag, the failure said once; nothing is waited for.
    for (const bool forever : {false, true}) {
        SCOPED_TRACE(forever);
        FlashBench bench(BarcodeReader({2, 0, 0}, {1, 4, 1}), Port::Usb);
        auto& host = bench.Host();
        host.AddItem(NLDM_CTRL_BC, EngineImage({10}), "1.4.2");
        // An internalBusy of -1 keeps the engine busy on every poll, so the procedure stops after
        // 120 polls. Otherwise the internal update is answered with status 0x09.
        if (forever) bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.internalBusy = -1; });
        else bench.Sim().AddFault(Rule("status:09@cmd=0F,sub=04"));

        nlfl::UpdateBC_Palmo_compact_vK(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RESET);
        EXPECT_FALSE(host.errorFlag);
        EXPECT_TRUE(host.shown.ends_with(forever ? "busy\nstill busy after 120 polls\nUpdate failed\n"
                                                 : "4. Step: Start internal Update...Update failed\n"))
            << host.shown;
        // The reader is still on the USB bus, since a refused internal update ends the procedure
        // before any wait for a reboot.
        EXPECT_TRUE(bench.Sim().UsbPresent());
    }
}

TEST(Barcode, ReaderNotBackOnTheBus) {
    FlashBench bench(BarcodeReader({2, 0, 0}, {1, 4, 1}), Port::Usb);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_BC, EngineImage({10}), "1.4.2");
    // After the internal update, the reader never returns to the USB bus.
    bench.Sim().ChangeFaults([](nlsim::FaultPlan& p) { p.usbNeverBack = true; });
    // On the virtual clock the elapsed time is exact, so the total of the waits can be compared to
    // the millisecond.
    const std::uint64_t before = nlos::MonotonicMs();

    nlfl::UpdateBC_Palmo_compact_vK(host);

    // A reader that does not come back fails with the reconnect error, and like the internal
    // update refusal it leaves the error flag unset.
    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT) << host.log;
    EXPECT_FALSE(host.errorFlag);
    EXPECT_TRUE(host.shown.ends_with("\nWaiting for reboot of Reader...... timed out.\n")) << host.shown;
    // A second before the activate; after the internal update four seconds,
    // then six tries a second apart.
    EXPECT_EQ(nlos::MonotonicMs() - before, 11000u);
}

}  // namespace
