/*
 * Applies the shared memo behaviour to QPlainTextEdit, adding only the meta-object and the
 * readOnly property.
 */
#pragma once

#include "DataAwareMemo.h"

#include <QPlainTextEdit>

namespace norva::ui {

// The data-aware memo.
class DBMemo : public DataAwareMemo<QPlainTextEdit>
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DBMemo(QWidget* parent = nullptr) : DataAwareMemo(parent) {}
};

} // namespace norva::ui
