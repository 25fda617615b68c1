#pragma once
// The list of this workstation's X-ray capture programs, with its buttons. Changes are stored at once.

#include "admin/register/ListPage.h"

namespace orvand {

class XrayModuleList : public ListPage {
public:
    XrayModuleList();

private:
    /// The place after the last one adds a module.
    void edit(int position);
};

} // namespace orvand
