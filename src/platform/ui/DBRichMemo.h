#pragma once

#include "DataAwareMemo.h"

#include <QTextEdit>

namespace norva::ui {

// The memo of the editor pack: as DBMemo, over a text edit that keeps plain text only.
class DBRichMemo : public DataAwareMemo<QTextEdit>
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBRichMemo(QWidget* parent = nullptr) : DataAwareMemo(parent)
    {
        setAcceptRichText(false);
    }
};

} // namespace norva::ui
