/*
 * Builds the fourth page's text each time the page is shown: the reader, its Device-ID and port as
 * the port option selects, then the chosen folder and file. It then points the module at that
 * file, records the file's digest, and reads the file through the frame's parser with the loaded
 * keys. Only a successful read goes on to append one line per update from SummarizeUpdates, which
 * also sets the module's update count and fills the frame's controller names. Next is disabled
 * when the read fails or an update cannot be performed, and the hint follows Next's state.
 */
#include "app/wizard/nldm_fwupd_dlg_summary.h"

#include <cstdio>
#include <map>

#include "app/wizard/nldm_fwupd_dlg_selfile.h"
#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_summary_lines.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "platform/ui/data_exchange.h"
#include "reader/connection/nldm_arl_reader_module.h"

namespace {

constexpr const char* kLoadError = "\n\nError in loading the selected File!";

}  // namespace

NLDM_FwUpdDlgSummary::NLDM_FwUpdDlgSummary(NLDM_FwUpdMainDialog* frame)
    : NLDM_FwUpdBaseDialog(SummaryPageTemplate(), frame) {}

void NLDM_FwUpdDlgSummary::DoDataExchange(nlui::DataExchange& dx) {
    nlui::DDX_Text(dx, IDC_FWUPD_SUMMARY_TEXT, summaryText);
    nlui::DDX_Text(dx, IDC_FWUPD_SUMMARY_HINT, hintText);
    nlui::DDX_Text(dx, IDC_FWUPD_SUMMARY_HEAD, headText);
}

void NLDM_FwUpdDlgSummary::OnActivatePage() {
    nlui::Control& next = mainDialog->Item(IDC_FWUPD_NEXT);
    next.EnableWindow(true);
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    NLDM_FwUpdModule* module = mainDialog->module;

    // With no reader module the Device-ID shows as 0, and likewise the serial bus address below.
    std::string text = "\nReader:\t\t" + mainDialog->readerName + "\nDevice-ID:\t" +
                       std::to_string(reader ? reader->GetReaderInfoRecord().GetDeviceID() : 0u) +
                       "\ndetected at Port:\t";
    switch (g_wizardOptions.portType) {
    case NLDM_FWUPD_OPT_PORT_SERIAL:
        text += mainDialog->portText + " with busaddress " + std::to_string(reader ? reader->GetBusAddress() : 0);
        break;
    case NLDM_FWUPD_OPT_PORT_USB: text += "USB"; break;
    case NLDM_FWUPD_OPT_PORT_TCP:
        text += "TCP/IP with host address " + g_wizardOptions.tcpAddress + " and host port " +
                std::to_string(static_cast<unsigned>(g_wizardOptions.tcpPort));
        break;
    default: break;
    }
    text += "\nselected Path:\t" + mainDialog->selectedFolder + "\nselected File:\t" + mainDialog->selectedFileName;

    const std::string path = mainDialog->selectedFolder + "/" + mainDialog->selectedFileName;
    // The path is set whether or not the read below succeeds.
    if (module) module->firmwareFile = path;
    // Taken before the file is read: a file that changes meanwhile differs
    // from it afterwards, never the other way round.
    nlos::FileDigest digest;
    // Cleared first, so a file that cannot be digested leaves no digest from an earlier file.
    mainDialog->chosenFileDigest.reset();
    if (nlos::DigestFile(path, nlos::kMaxFirmwareFileSize, nlos::ReadRule::kRegularFile, digest))
        mainDialog->chosenFileDigest = digest;
    // Null when there is no module or when the module cannot create a parser for the path.
    NLDM_XmlParser_Base* parser = module ? mainDialog->GetFirmwareFileParser(path.c_str()) : nullptr;
    FirmwareFileKeys keys;
    // Stays -1 when there is no parser or the keys fail to load, so both cases take the error
    // branch.
    int read = -1;
    if (parser && LoadFirmwareFileKeys(keys) == 0) {
        // The checksum is checked only while the file page's show-all box is off.
        parser->SetVerifyChecksum(mainDialog->selFilePage->showAll == 0);
        read = parser->SerializeIn(path.c_str(), mainDialog->vendorText.c_str(), mainDialog->rootName.c_str(),
                                   reinterpret_cast<const unsigned char*>(keys.key.data()),
                                   static_cast<int>(keys.key.size()), false);
    }
    if (read != 0) {
        // Also a file that is gone or is no firmware file at all: the page
        // never shows the summary of an earlier file with Next enabled.
        pageReady = false;
        text += kLoadError;
        next.EnableWindow(false);
    } else {
        pageReady = true;
        if (!AppendUpdates(text)) next.EnableWindow(false);
    }
    summaryText = text;
    // No word of Next where Next is off.
    hintText = next.IsWindowEnabled() ? "Please press the 'Next' button." : "";
    headText = "The Assistant has collected the following informations:";
    UpdateData(false);
}

bool NLDM_FwUpdDlgSummary::AppendUpdates(std::string& text) {
    NLDM_FwUpdModule& module = *mainDialog->module;
    text += "\n\nThe following Updates will be performed:\n";
    // Built from the module's controller codes, its items and the reader info.
    const FwUpdSummary summary = SummarizeUpdates(module.controllerCodes, module.items, module.readerInfo);
    text += summary.text;
    // The counter starts at 1 only when there is an update: for example, three updates give number
    // 1 of count 3, and none gives 0 of 0.
    module.updateNumber = 0;
    module.updateCount = summary.updateCount;
    if (summary.updateCount > 0) module.updateNumber = 1;
    // Slots 1 to 5 of the frame; a file with more updates is refused by
    // the summary before it can reach the update page.
    for (std::size_t k = 1; k < mainDialog->controllerNames.size(); ++k)
        mainDialog->controllerNames[k] = k < summary.names.size() ? summary.names[k] : std::string();
    return summary.possible;
}
