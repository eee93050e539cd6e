/*
 * Computes the keyed metadata checksum by feeding header values, reader requirements and item
 * descriptions one after another into a running CRC-16, and also supplies the step over the key
 * and the loading of key and start value from settings. The Crc helper holds the running value, so
 * the order of its calls fixes the result. Texts enter as their raw bytes with no length or
 * terminator, so "AB" then "C" gives the same value as "A" then "BC".
 */
#include "fwupdate/file/nldm_fwupd_checksum.h"

#include "datamodel/base/nldm_settings.h"
#include "fwupdate/file/nldm_fwupd_numbers.h"
#include "platform/proto/crc16.h"

namespace {

class Crc {
public:
    explicit Crc(std::uint16_t start) : m_crc(start) {}
    void Text(std::string_view text) {
        m_crc = nlproto::Crc16(m_crc, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    // A number enters as its 4 bytes, least significant first.
    void Number(std::uint32_t value) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                       static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
        m_crc = nlproto::Crc16(m_crc, bytes, sizeof bytes);
    }
    std::uint16_t Value() const { return m_crc; }

private:
    std::uint16_t m_crc;
};

}  // namespace

std::uint32_t LegacyPortCode(std::uint32_t portTypes) {
    // Checks run in priority order, so mixed bits take the first match: serial plus USB gives 0,
    // and TCP plus USB gives 2. None of the known bits gives 255.
    if (portTypes & (NLDM_FWUPD_PORT_SERIAL | NLDM_FWUPD_PORT_SERIAL_RS4XX)) return 0;
    if (portTypes & (NLDM_FWUPD_PORT_TCP | NLDM_FWUPD_PORT_WLAN)) return 2;
    if (portTypes & NLDM_FWUPD_PORT_USB) return 1;
    if (portTypes & NLDM_FWUPD_PORT_BLUETOOTH) return 3;
    return 255;
}

std::uint16_t CalcFirmwareFileChecksum(std::uint16_t start, const FirmwareFileHeaderValues& header, bool secondVersion,
                                       const NLDM_FwUpdFileInfo& info, const NLDM_FwUpdItemMap& items) {
    Crc crc(start);
    crc.Text(header.documentType);
    crc.Number(header.documentVersion);
    if (secondVersion) crc.Number(header.minToolVersion);
    crc.Number(info.readerType);
    if (secondVersion) {
        // Each revision and assembly byte enters widened to four bytes, not as a single byte.
        for (std::uint8_t b : info.readerRevisions) crc.Number(b);
        for (std::uint8_t b : info.readerAssemblies) crc.Number(b);
    }
    for (const auto& [code, version] : info.controllerVersions) crc.Text(FormatVersionValue(version));
    // Each identity field enters only when its given flag is set, in the table's order.
    for (const auto& field : kIdentityFields)
        if (info.*field.given) crc.Number(info.*field.value);
    if (info.hasPortTypes)
        crc.Number(header.documentVersion <= 0x102 ? LegacyPortCode(info.portTypes) : info.portTypes);
    if (info.hasOptional)
        for (const auto& text : info.optionalTexts) crc.Text(text);
    for (const auto& [code, item] : items) {
        if (!item) continue;
        crc.Number(static_cast<std::uint32_t>(code));
        crc.Number(item->controllerSubType);
        if (item->bankNumberGiven) crc.Number(item->bankNumber);
        // Flags enter as the numbers 0 or 1, four bytes each.
        crc.Number(item->accReset ? 1 : 0);
        crc.Number(item->rfcReset ? 1 : 0);
        crc.Number(item->dataLength);
        crc.Text(item->firmwareVersion);
        if (item->partitioned)
            for (const auto& [number, length] : item->partitionDataLength) crc.Number(length);
        if (item->optionalInfoGiven) {
            crc.Number(item->manufacturerId);
            crc.Number(item->chipTypeId);
            if (item->verifyRevisionCode) crc.Number(item->revisionCode);
            if (item->verifyFlashSize) crc.Number(item->flashSize);
        }
    }
    return crc.Value();
}

std::uint16_t ContinueChecksum(std::uint16_t crc, const unsigned char* key, int keyLength) {
    if (!key || keyLength <= 0) return crc;
    return nlproto::Crc16(crc, key, static_cast<std::size_t>(keyLength));
}

int LoadFirmwareFileKeys(FirmwareFileKeys& keys, std::string* error) {
    // The start value is read only when the key was read without error.
    if (const int rc = nldm::ReadKeySetting(nldm::kSettingFirmwareFileKey, keys.key, error); rc != 0) return rc;
    return nldm::ReadStartValueSetting(nldm::kSettingFirmwareFileStart, keys.start, error);
}
