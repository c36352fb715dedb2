#pragma once

#include "DBDateEdit.h"

namespace norva::ui {

// The other data-aware date edit (not of the editor pack): behaves as DBDateEdit; its own
// class so that HabilitaControle tells the two apart.
class DBPlainDateEdit : public DBDateEdit
{
    Q_OBJECT

public:
    using DBDateEdit::DBDateEdit;
};

} // namespace norva::ui
