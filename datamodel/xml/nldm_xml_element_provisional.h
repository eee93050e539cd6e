// Stand-in for the element record of the in-house document until it lands.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct NLDM_XMLAttribute {
    std::wstring name;
    std::wstring value;
};

struct NLDM_XMLElement {
    std::wstring name;
    std::wstring text;
    std::vector<NLDM_XMLAttribute> attributes;
    std::vector<std::unique_ptr<NLDM_XMLElement>> children;
    bool lineBreak = false;
    bool empty = false;
};
