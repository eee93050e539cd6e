/*
 * Assembles the text of an update log's header from FwUpdLogHeaderFields, each line ended by CR
 * LF. BuildLogHeader appends rules, the tool version, date, time, reader, port and file lines in a
 * fixed order, then the reader report exactly as given. HeaderReaderName and PortLine supply the
 * two lines whose wording depends on the reader type or the port class.
 */
#include "fwupdate/engine/nldm_fwupd_logheader.h"

#include <cstdlib>
#include <string_view>

#include "datamodel/nldm_reader_types.h"

namespace {

constexpr std::string_view kRule = "########################################\r\n";

// Header names of the reader types whose log line differs from their model
// name.
const char* HeaderReaderName(unsigned readerType, const std::string& modelName) {
    switch (readerType) {
    case NLDM_RT_ARL_K10: return "VX ARL.K10";
    case NLDM_RT_ARL_K20: return "VX ARL.K20";
    case NLDM_RT_ARL_P31: return "VX VX ARL.P31";
    // Any other type uses the model name; the pointer is only valid while modelName lives, which
    // covers its immediate append in BuildLogHeader.
    default: return modelName.c_str();
    }
}

std::string PortLine(const FwUpdLogHeaderFields& f) {
    switch (f.port) {
    case FwUpdPortClass::Serial:
        return "COM " + f.portNumber + " with busaddress " + std::to_string(f.busAddress) + "\r\n";
    case FwUpdPortClass::Usb:
        // The Device-ID is also read as hexadecimal and shown in decimal, so "1A" gives "1A (26)";
        // text with no hex digits shows 0.
        return "USB with serial number " + f.deviceId + " (" +
               std::to_string(std::strtoul(f.deviceId.c_str(), nullptr, 16)) + ")\r\n";
    case FwUpdPortClass::Tcp:
        return "TCP/IP with host address " + f.hostAddress + " and port number " + f.portNumber + "\r\n";
    case FwUpdPortClass::None: break;
    }
    // No line end: the file line continues this one.
    return {};
}

}  // namespace

std::string BuildLogHeader(const FwUpdLogHeaderFields& f) {
    std::string header;
    header += kRule;
    header += "#### FirmwareUpdateTool Ver. ";
    header += kUpdateToolVersionText;
    header += "\r\n";
    header += kRule;
    header += "#### Date\t:\t" + f.stamp.date + "\r\n";
    header += "#### Time\t:\t" + f.stamp.time + "\r\n";
    header += "#### Reader\t:\t";
    header += HeaderReaderName(f.readerType, f.modelName);
    header += "\r\n";
    header += "#### Port\t:\t" + PortLine(f);
    header += "#### File\t:\t" + f.firmwareFile + "\r\n";
    header += kRule;
    header += "#### Reader Info\r\n";
    header += f.report;
    header += "########################################\r\n\r\n";
    return header;
}
