#pragma once

#include "platform/db/Dataset.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QString>
#include <gtest/gtest.h>

class QWidget;

namespace norva::test {

// A scratch table of two records, the second all null but its key, read by `dataset` (cached
// updates, so nothing reaches the table) and bound to `source`:
//   id  nome(20)  documento(14)     obs        valor    data        ativo  tipo  marcado  conta
//   1   Carla     12345678000190    duas\nlinhas 1234.56 01/03/2024  S      1     true     2
//   2   null ...
// The lookup list `contas` holds 1 Caixa, 2 Banco, 3 Clientes.
class ControlsTest : public testing::Test
{
protected:
    ControlsTest();

    db::Dataset& dataset() { return m_dataset; }
    ui::DataSource& source() { return m_source; }
    db::Dataset& contas() { return m_contas; }
    db::Field& field(const char* name) { return m_dataset.field(name); }
    // The field's value as the data layer writes it ("1234.56", "2024-03-01"), "<null>".
    std::string stored(const char* name);
    // The texts of the message boxes shown so far.
    QStringList messages() const { return m_messages.texts(); }

private:
    db::Dataset m_dataset;
    db::Dataset m_contas;
    ui::DataSource m_source;
    ui::ScopedMessageResponder m_messages;
};

// What the user does to a control (keys go to it directly, without the focus): selects all
// and deletes; types over what it holds and leaves it.
void erase(QWidget& control);
void typeText(QWidget& control, const QString& text); // any characters, accents too
void retype(QWidget& control, const QString& text);
void leave(QWidget& control);

} // namespace norva::test
