#pragma once

#include "platform/db/Dataset.h"
#include "platform/ui/Retranslating.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace Ui {
class ClosingExtemporaneousPage;
}

namespace norva::db {
class Connection;
class Date;
} // namespace norva::db

namespace norva::ui {
class DataSource;
class DatasetGrid;
} // namespace norva::ui

namespace norva::closing {

class TF_MotivoLancamentoExtemporaneo;

// The "Lançamentos Extemporâneos" page of the closing detail: entries of the closing's company
// dated before its period, attached to it with a reason so that the ECD reports them, and the
// items of the attachment under the cursor. The search dates only bound the search for new
// attachments and are never stored. An attachment refers to the stored closing: a new closing
// is saved before anything is attached to it. Every change is written at once and the attachments
// are read again, so that the grid always shows what the database holds.
class ClosingExtemporaneousPage : public ui::Retranslating<QWidget>
{
    Q_OBJECT

public:
    // Shows the reason dialog modally and returns its result (QDialog::exec unless set).
    using ReasonRunner = std::function<int(TF_MotivoLancamentoExtemporaneo& dialog)>;

    ClosingExtemporaneousPage(db::Connection& connection, ui::DataSource* closingRow,
                              QWidget* parent = nullptr);
    ~ClosingExtemporaneousPage() override;

    // Reads the attachments of the closing row's current closing again (none without one).
    void reload();
    // The closing row shows another closing (or the same again): the search dates start
    // empty and its attachments are read.
    void showClosing();
    // Attaching and detaching are offered exactly while the closing is open.
    void applyEnabling(bool closed);

    // Returns the one it replaces; an empty one restores the default.
    ReasonRunner setReasonRunner(ReasonRunner runner);

    void B_InserirLancaExtemporaneoClick();
    void B_ExcluirLancaExtemporaneoClick();
    // The rules of leaving a search date; false (after the message) sends the focus back.
    bool edtDataIniExtemporaneoExit();
    bool edtDataFimExtemporaneoExit();

    db::Dataset& qryLancaExtemporaneo() { return m_attachments; }
    db::Dataset& qryItemLancaExtemporaneo() { return m_items; }
    QLineEdit* edtDataIniExtemporaneo() const;
    QLineEdit* edtDataFimExtemporaneo() const;
    QPushButton* B_InserirLancaExtemporaneo() const;
    QPushButton* B_ExcluirLancaExtemporaneo() const;
    ui::DatasetGrid* cxGridLancamentos() const;
    ui::DatasetGrid* cxGridItemLancamento() const;

    // The statement of the search for entries to attach.
    static QString searchStatement(long long company, const db::Date& from, const db::Date& to);

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<long long> closingId() const;
    std::optional<db::Date> closingStart() const;
    bool closingIsClosed(long long id) const;
    bool closingIsStored(long long id) const;
    void reopenItems();

    std::unique_ptr<Ui::ClosingExtemporaneousPage> m_ui;
    db::Connection& m_connection;
    ui::DataSource* m_closingRow;
    db::Dataset m_attachments;
    db::Dataset m_items;
    ReasonRunner m_runReason;
};

} // namespace norva::closing
