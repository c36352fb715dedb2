#pragma once

#include "ModuleTestSupport.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TF_EntryGrid5.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScopedMessageResponder.h"

#include <QStringList>
#include <functional>
#include <string>

class QAbstractItemView;
class QDialog;
class QPlainTextEdit;

namespace norva::ui {
class DBEdit;
class DatasetGrid;
} // namespace norva::ui

namespace norva::test {

// The detail of the test list: an edit for each column of forms_test.item, a memo and a grid
// over the list's own query.
class ItemDetail : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    ItemDetail(QWidget* parent, ui::DataSource* source);

    ui::DBEdit* nome() const { return m_nome; }
    ui::DBEdit* valor() const { return m_valor; }
    ui::DatasetGrid* grid() const { return m_grid; }

private:
    ui::DBEdit* m_nome;
    ui::DBEdit* m_valor;
    ui::DatasetGrid* m_grid;
};

// A list over forms_test.item: a new record takes its id from a sequence; a record named
// "RECUSA" is refused with its own warning; its buttons open the detail.
class ItemList : public forms::TF_EntryGrid5
{
    Q_OBJECT

public:
    explicit ItemList(db::Connection& connection);

    ItemDetail& detail() const { return *m_detail; }

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

private:
    ItemDetail* m_detail;
};

// The warning of the list's before-post rule.
extern const char* const refusedName;
extern const char* const refusalMessage;

// The forms against forms_test.item, emptied before each test; the session user may do
// everything unless a test says otherwise. Message boxes are answered by `messages`;
// exceptions that reach the guard are collected in `errors`.
class FormsTest : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static void setRights(bool noInsert, bool noUpdate, bool noDelete);
    static void insertItem(int id, const std::string& nome, const std::string& valor);
    static std::string itemCount() { return scalar("select count(*) from forms_test.item"); }

    // Runs `steps` once the dialog's modal run has begun (start() opens it), then ends the
    // run if the steps left the window open: `leftOpen` tells whether they did.
    static void whileModal(QDialog& dialog, const std::function<void()>& start,
                           const std::function<void()>& steps, bool* leftOpen = nullptr);

    // Types into the edit as the user does: focus, keys.
    static void type(QWidget& edit, const QString& text);

    ui::ScopedMessageResponder messages;
    QStringList errors;

private:
    ui::ErrorHandler m_previousHandler;
};

} // namespace norva::test
