// Every fault switch of the simulator does what it says.
#include <gtest/gtest.h>

#include "sim/faults.h"
#include "tests/sim/sim_support.h"

using namespace simtest;

namespace {

// Fails the test with the text and the parser's error when a rule is refused, then returns a
// default rule so the test can carry on.
nlsim::FaultRule Rule(const std::string& text) {
    std::string error;
    auto r = nlsim::ParseFaultRule(text, &error);
    EXPECT_TRUE(r) << text << ": " << error;
    return r ? *r : nlsim::FaultRule{};
}

TEST(SimFaults, ParsesRulesAndRefusesBadOnes) {
    // A rule is action[:arguments]@key=value,... Command and status values are hex, so 0F and 18
    // need no prefix, while sub also takes 0x03. In 18+07 the status 0x18 carries data byte 07, pn
    // sets number, and times=all becomes -1.
    nlsim::FaultRule r = Rule("status:18+07@cmd=0F,target=03,sub=0x03,pn=2,nth=2,times=all");
    EXPECT_EQ(r.action, nlsim::FaultAction::Status);
    EXPECT_EQ(r.status, 0x18);
    EXPECT_EQ(r.data, Bytes{0x07});
    EXPECT_EQ(r.match.command, 0x0F);
    EXPECT_EQ(r.match.sub, 3);
    EXPECT_EQ(r.match.number, 2);
    EXPECT_EQ(r.match.nth, 2);
    EXPECT_EQ(r.match.times, -1);
    EXPECT_EQ(Rule("delay:250@frame=3").delayMs, 250u);
    r = Rule("drop@pkg=3,attempt=2");
    EXPECT_EQ(r.match.package, 3);
    EXPECT_EQ(r.match.attempt, 2);
    EXPECT_EQ(Rule("short:3").length, 3u);
    // Each of these is refused with a non-empty error: a missing or non-numeric argument, a status
    // over one byte, an unknown action or key, a key without a value, times=0 and pkg=0.
    for (const char* bad : {"explode", "delay", "delay:x", "status:1FF", "garbage:0", "drop@cmd", "drop@colour=1",
                            "short:2@times=0", "drop@pkg=0"}) {
        std::string error;
        EXPECT_FALSE(nlsim::ParseFaultRule(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(nlsim::ParseBusyCount("forever"), -1);
    EXPECT_EQ(nlsim::ParseBusyCount("4"), 4);
    // A negative count is refused, so the optional is empty.
    EXPECT_FALSE(nlsim::ParseBusyCount("-2"));
}

// The frame counter counts every request the reader gets, so frames 1 to 3 are the first three
// 0x52 requests below.
TEST(SimFaults, DropCorruptDelayStatusShortGarbage) {
    SimFixture f(303);
    f.Reader().AddFault(Rule("drop@frame=1"));
    f.Reader().AddFault(Rule("corrupt@frame=2"));
    f.Reader().AddFault(Rule("delay:700@frame=3"));
    f.Reader().AddFault(Rule("status:10@cmd=80"));
    f.Reader().AddFault(Rule("short:3@cmd=0F,sub=01"));
    f.Reader().AddFault(Rule("garbage:00 01 03 04@cmd=65"));

    EXPECT_TRUE(f.Cmd(0x52).empty()) << "dropped";
    Bytes r = f.Cmd(0x52);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_FALSE(CrcOk(r)) << "corrupted";
    const std::uint64_t t0 = nlos::MonotonicMs();
    // Frame 3 is held for 700 ms, so a 500 ms wait gets nothing. The flush throws away whatever
    // arrives late, and the next request gets a good status.
    EXPECT_TRUE(f.Exchange(Adv(0xFF, 0x52), 500).empty()) << "later than the timeout";
    f.Link()->Flush();
    r = f.Exchange(Adv(0xFF, 0x52), 1000);
    EXPECT_EQ(Status(r), 0x00);
    // At least the 500 ms of the timed-out wait have passed.
    EXPECT_GE(nlos::MonotonicMs() - t0, 500u);

    // Only the rule's cmd=80 is matched here; the data byte 0x81 plays no part in the match.
    EXPECT_EQ(Status(f.Cmd(0x80, {0x81})), 0x10);
    EXPECT_EQ(Status(f.Cmd(0x80, {0x81})), 0x00) << "once by default";
    r = f.Cmd(0x0F, Fl(0x02, 0x01));
    EXPECT_EQ(r.size(), 11u) << "a valid frame, three data bytes short";
    // short keeps a valid CRC: the frame is rebuilt with three fewer data bytes, not merely cut
    // off.
    EXPECT_TRUE(CrcOk(r));
    r = f.Cmd(0x65);
    // The four garbage bytes come before the normal 24-byte reply to 0x65.
    ASSERT_EQ(r.size(), 4u + 24);
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 4), (Bytes{0x00, 0x01, 0x03, 0x04}));
    EXPECT_EQ(Status(Bytes(r.begin() + 4, r.end())), 0x00);

    const auto trace = f.Reader().GetTrace().Entries();
    EXPECT_EQ(trace[0].note, "fault: dropped");
    EXPECT_FALSE(trace[0].answered);
}

TEST(SimFaults, MuteAndNoiseHandleTheRequestButLoseItsReply) {
    // Unlike drop, the activate took place: the upload after it is taken.
    for (const char* rule : {"mute@cmd=0F,sub=01", "noise@cmd=0F,sub=01", "noise:02 00 09@cmd=0F,sub=01"}) {
        SCOPED_TRACE(rule);
        SimFixture f(303);
        const nlsim::FaultRule r = Rule(rule);
        f.Reader().AddFault(r);
        const Bytes reply = f.Cmd(0x0F, Fl(0x02, 0x01));
        EXPECT_EQ(reply, r.action == nlsim::FaultAction::Mute ? Bytes{} : r.data);
        EXPECT_EQ(Status(f.Cmd(0x0F, Upload(0x02, 0x00, 0, Pattern(10)))), 0x00);
        // In each case the reader performed the activate, so the 10-byte upload that follows
        // becomes the image.
        EXPECT_EQ(f.Reader().ReceivedImageOf(0x02), Pattern(10));
    }
    EXPECT_EQ(Rule("noise").data, (Bytes{0x3F, 0x23, 0x7F, 0x7E}));
}

TEST(SimFaults, StatusForAChosenPackageAndGarbageBeforeEveryReply) {
    SimFixture f(303);
    // nth=2 counts only the frames that match cmd 0F and sub 03, which are the uploads, so the
    // activate is not counted.
    f.Reader().AddFault(Rule("status:18+07@cmd=0F,sub=03,nth=2"));
    // Every reply starts with two zero bytes, so the helper checks the first one and reads the
    // status from offset 2.
    f.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.garbageBeforeReplies = {0x00, 0x00}; });
    auto status = [&](const Bytes& data) {
        Bytes r = f.Cmd(0x0F, data);
        EXPECT_EQ(r[0], 0x00);
        return Status(Bytes(r.begin() + 2, r.end()));
    };
    ASSERT_EQ(status(Fl(0x02, 0x01)), 0x00);
    EXPECT_EQ(status(Upload(0x02, 0x80, 0, Pattern(1024))), 0x00);
    EXPECT_EQ(status(Upload(0x02, 0x80, 0, Pattern(1024))), 0x18) << "the second package";
    EXPECT_EQ(status(Upload(0x02, 0x00, 0, Pattern(10))), 0x00) << "the refused one was not taken";
    // The image is 1024 + 10 = 1034 bytes, because the refused second package was not added.
    EXPECT_EQ(f.Reader().ReceivedImageOf(0x02).size(), 1034u);
}

TEST(SimFaults, PackageOfATransferAndItsAttempt) {
    // The second package of the second transfer only (its number is 00 00).
    SimFixture f(303);
    // pkg and attempt count from 1, and each activate starts a new attempt.
    f.Reader().AddFault(Rule("status:18+07@cmd=0F,sub=03,pkg=2,attempt=2"));
    auto transfer = [&] {
        std::vector<int> statuses;
        statuses.push_back(Status(f.Cmd(0x0F, Fl(0x02, 0x01))));
        for (int i = 0; i < 3; ++i) statuses.push_back(Status(f.Cmd(0x0F, Upload(0x02, 0x80, 0, Pattern(1024)))));
        return statuses;
    };
    EXPECT_EQ(transfer(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(transfer(), (std::vector<int>{0, 0, 0x18, 0})) << "the refused package is taken next";
    EXPECT_EQ(transfer(), (std::vector<int>{0, 0, 0, 0}));
    const auto trace = f.Reader().GetTrace().Entries();
    // Each transfer leaves four trace entries, 0 to 3 and then 4 to 7, so entry 6 is package 2 of
    // attempt 2.
    EXPECT_EQ(trace[6].package, 2);
    EXPECT_EQ(trace[6].attempt, 2);
}

TEST(SimFaults, BusyForeverNeverEnds) {
    SimFixture f(303);
    f.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.updateFlashBusy = -1; });
    ASSERT_EQ(Status(f.Cmd(0x0F, Fl(0x02, 0x01))), 0x00);
    ASSERT_EQ(Status(f.Cmd(0x0F, Upload(0x02, 0x00, 0, Pattern(5)))), 0x00);
    // Update flash, sub 05, answers busy (0x0F) every time, 50 times here.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Status(f.Cmd(0x0F, Fl(0x02, 0x05))), 0x0F);
}

TEST(SimFaults, RebootThatNeverReturnsAndUsbThatStaysAway) {
    SimFixture f(303, nlsim::PortKind::Tcp);
    f.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.rebootNeverReturns = true; });
    EXPECT_EQ(Status(f.Cmd(0x63)), 0x00);
    f.Clock().Advance(3600 * 1000);
    EXPECT_EQ(f.Reader().State(), nlsim::ReaderState::Rebooting);
    // Even an hour after the 0x63 reset the reader is still rebooting.
    EXPECT_FALSE(f.Reconnect()) << "TCP connections stay refused";

    SimFixture u(303, nlsim::PortKind::Usb);
    u.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.usbNeverBack = true; });
    EXPECT_EQ(Status(u.Cmd(0x63)), 0x00);
    u.Clock().Advance(10000);
    // With usbNeverBack the reader itself comes back to normal, but its USB device does not.
    EXPECT_EQ(u.Reader().State(), nlsim::ReaderState::Normal);
    EXPECT_FALSE(u.Reader().UsbPresent());
    EXPECT_FALSE(u.Reconnect());
    EXPECT_TRUE(u.Reader().TcpAccepting()) << "only the USB device stays away";

    // With startNeverBack the 0x55 flash-loader start of type 140 on USB never brings the device
    // back.
    SimFixture s(140, nlsim::PortKind::Usb);
    s.Reader().ChangeFaults([](nlsim::FaultPlan& p) { p.startNeverBack = true; });
    EXPECT_EQ(Status(s.Cmd(0x55)), 0x00);
    s.Clock().Advance(3600 * 1000);
    EXPECT_FALSE(s.Reader().UsbPresent()) << "the flash-loader start never ends";
}

TEST(SimFaults, DisconnectMidTransfer) {
    SimFixture f(303, nlsim::PortKind::Tcp);
    // nth=3 means the third upload, so the frame is sent by hand: Cmd would expect a reply.
    f.Reader().AddFault(Rule("disconnect@cmd=0F,sub=03,nth=3"));
    ASSERT_EQ(Status(f.Cmd(0x0F, Fl(0x02, 0x01))), 0x00);
    ASSERT_EQ(Status(f.Cmd(0x0F, Upload(0x02, 0x80, 0, Pattern(1024)))), 0x00);
    ASSERT_EQ(Status(f.Cmd(0x0F, Upload(0x02, 0x80, 0, Pattern(1024)))), 0x00);
    auto link = f.Link();
    const Bytes frame = Adv(0xFF, 0x0F, Upload(0x02, 0x80, 0, Pattern(1024)));
    ASSERT_TRUE(link->Send(frame.data(), frame.size()));
    std::uint8_t buf[64];
    EXPECT_EQ(link->Receive(buf, sizeof buf, 100), -1) << "the connection is closed";
    EXPECT_FALSE(link->IsOpen());
    // Over a serial line the frame just gets no answer.
    SimFixture s(303, nlsim::PortKind::Serial);
    s.Reader().AddFault(Rule("disconnect@cmd=52"));
    EXPECT_TRUE(s.Cmd(0x52).empty());
    // On serial only the matched frame is lost, and the next one is answered.
    EXPECT_EQ(Status(s.Cmd(0x52)), 0x00);
    // A hangup cuts the serial line for good.
    SimFixture h(303, nlsim::PortKind::Serial);
    h.Reader().AddFault(Rule("hangup@frame=2"));
    EXPECT_EQ(Status(h.Cmd(0x52)), 0x00);
    // From frame 2 on, nothing comes back.
    EXPECT_TRUE(h.Cmd(0x52).empty());
    EXPECT_TRUE(h.Cmd(0x52).empty()) << "the line stays dead";
}

}  // namespace
