// A headless UI context for one test, and a sample dialog with a control of
// every kind that records the notices it gets.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_context.h"

namespace uitest {

struct Headless {
    nlui::HeadlessBackend backend;
    nlui::UiContext ui{backend};
};

enum SampleIds {
    kButton = 10,
    kCheck = 11,
    kRadio1 = 12,
    kRadio2 = 13,
    kRadio3 = 14,
    kEdit = 15,
    kNumber = 16,
    kCombo = 17,
    kList = 18,
    kProgress = 19,
    kIp = 20,
    kRich = 21,
    kPicture = 22,
    kFrame = 23,
    kLabel = 24,
};

nlui::DialogTemplate SampleTemplate();

class SampleDialog : public nlui::Dialog {
public:
    SampleDialog();
    void DoDataExchange(nlui::DataExchange& dx) override;

    std::vector<std::string> notices;  // "id:code"
    std::string text;
    std::uint8_t number = 0;
    int radio = 0;
    int check = 0;
    int comboIndex = -1;
};

}  // namespace uitest
