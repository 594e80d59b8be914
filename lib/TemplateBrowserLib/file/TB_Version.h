#pragma once
// The texts of the template file header: the signature that opens every
// template file and the version texts, each naming the object-stream version
// its body is read under.

#include <string>

class TB_Version
{
public:
    static std::string kSignature() { return "Template - Quorrel Technologies (c)2000"; }
    // The only version written.
    static std::string kVersionCurrent() { return "v4.0"; }
    static std::string kVersion3_5() { return "v3.5"; }
    static std::string kVersion3_0() { return "3.0"; }
    static std::string kVersion2_0() { return "2.0"; }
    static std::string kVersionGM() { return "1.0"; }
    static std::string kVersionMac1_2() { return "1.2"; }
    // Recognised but never read: no object stream of its version exists.
    static std::string kVersionPreview1_1() { return "Preview 1.1"; }

    // The store version of a version text (compared exactly), 0 for none.
    static int StoreVersionOf(const std::string& version);
};
