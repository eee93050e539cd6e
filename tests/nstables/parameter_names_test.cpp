// The parameter-name catalogue: each constant holds its own name, its scopes
// are the name's components.
#include <gtest/gtest.h>

#include <string>

#include "nstables/nldm_parameter_names.h"

namespace {

namespace P = NLDM_ParameterNames;

TEST(ParameterNames, ConstantsHoldTheirNames) {
    const struct {
        const std::string& constant;
        const char* text;
    } cases[] = {
        // first and last constants of the catalogue
        {P::Device::ConfigLayoutID, "Device.ConfigLayoutID"},
        {P::SystemTools::Linux::FTPServer, "SystemTools.Linux.FTPServer"},
        // group boundaries: the last group of the first half, its successor, a group without scopes
        {P::OperatingMode::Mode, "OperatingMode.Mode"},
        {P::AirInterface::TimeLimit, "AirInterface.TimeLimit"},
        {P::PowerManagement::Mode, "PowerManagement.Mode"},
        {P::PowerManagement::RfOffTime, "PowerManagement.RfOffTime"},
        {P::SystemTools::Linux::ssh, "SystemTools.Linux.ssh"},
        // a deepest constant (seven scopes)
        {P::AirInterface::Region::UHF::EU::Channel::EN302208_4_ChannelPlan::PreferredChannels::NoOfChannels,
         "AirInterface.Region.UHF.EU.Channel.EN302208_4_ChannelPlan.PreferredChannels.NoOfChannels"},
        // letter case and spelling belong to the names
        {P::OperatingMode::ScanMode::DataSource::Mifare::PLUS::SecurityLevel1::EnableAuthentication,
         "OperatingMode.ScanMode.DataSource.Mifare.PLUS.SecurityLevel1.EnableAuthentication"},
        {P::AccessProtection::Lock_CFG1, "AccessProtection.Lock_CFG1"},
        {P::AccessProtection::Lock_CFG10, "AccessProtection.Lock_CFG10"},
        {P::DigitalIO::Miscellaneous::Enable_SFDMUX, "DigitalIO.Miscellaneous.Enable_SFDMUX"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.constant, c.text);
}

TEST(ParameterNames, LongestNames) {
    const std::string& level1 =
        P::OperatingMode::NotificationMode::DataSource::Mifare::Plus::SecurityLevel1::Enable_Authentication;
    const std::string& level3 =
        P::OperatingMode::NotificationMode::DataSource::Mifare::Plus::SecurityLevel3::Enable_Authentication;
    EXPECT_EQ(level1, "OperatingMode.NotificationMode.DataSource.Mifare.Plus.SecurityLevel1.Enable_Authentication");
    EXPECT_EQ(level1.size(), 90u);
    EXPECT_EQ(level3.size(), 90u);
}

}  // namespace
