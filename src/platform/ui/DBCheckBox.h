#pragma once

#include "FieldLink.h"

#include <QCheckBox>

namespace norva::ui {

// The data-aware check box: a click stores valueChecked or valueUnchecked ("S"/"N", "1"/"0";
// a boolean field stores true or false), at once. Checked while the field holds one of the
// texts of valueChecked (several split by ';'); null or anything else shows unchecked.
class DBCheckBox : public QCheckBox, public FieldLink
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString valueChecked READ valueChecked WRITE setValueChecked)
    Q_PROPERTY(QString valueUnchecked READ valueUnchecked WRITE setValueUnchecked)

public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    QString valueChecked() const { return m_checked; }
    void setValueChecked(const QString& value);
    QString valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString& value);

protected:
    void nextCheckState() override;

private:
    void showField(const db::Field* field) override;
    db::Value typedValue() const override;
    bool controlReadOnly() const override { return m_readOnly; }
    void clickedByUser();

    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
    bool m_readOnly = false;
};

} // namespace norva::ui
