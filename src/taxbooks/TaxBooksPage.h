#pragma once

#include "PartBAccounts.h"
#include "domain/TaxBooks.h"
#include "platform/ui/Retranslating.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QTabBar;
class QTabWidget;
class QToolButton;

namespace Ui {
class TaxBooksPage;
}

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::ui {
class DataSource;
class DatasetGrid;
} // namespace norva::ui

namespace norva::taxbooks {

// The "IRPJ e CSLL" page of the closing detail: the LALUR and the LACS, each with its Part B
// accounts (M010) and its demonstration per period (M300, M350), and the cost composition
// (L210) per period. A book's period rows are made by the server the first time its sub-page
// is shown for the closing; a changed line value recomputes the book's totals; the copy
// dialogs take a period's parametrization elsewhere. A closed closing is shown, not changed.
class TaxBooksPage : public ui::Retranslating<QWidget>
{
    Q_OBJECT

public:
    // Opens the line dialog of the book on `lineQuery`, positioned on the line: the book's
    // line dialog unless another editor is set.
    using LineEditor = std::function<void(domain::TaxBook book, db::Dataset& lineQuery)>;

    TaxBooksPage(db::Connection& connection, ui::DataSource* closingRow, QWidget* parent = nullptr);
    ~TaxBooksPage() override;

    // Stores the closing being edited or inserted and edits it again (the detail's save).
    // Without one the row is posted and written in a transaction of its own.
    void setClosingSaver(std::function<void()> saveAndEdit);
    void setLineEditor(LineEditor editor);

    // On show of the detail: the first sub-pages, the Part B accounts of the LALUR, the
    // period grids and the L210 tabs of the closing as stored; nothing is created.
    void reload();
    // Editing, copying and line changes exactly while the closing is open.
    void applyEnabling(bool closed);
    // Moving to "IRPJ e CSLL": the first page of every book, and the refresh of the LALUR.
    void pageEntered();
    // The refresh of the book of the sub-page showing: the closing stored first, the book's
    // periods created once when it has none, its grids read again.
    void refreshBook();

    // --- The controls' handlers
    void addPartBAccount(Tribute tribute);
    void modifyPartBAccount(Tribute tribute);
    void deletePartBAccount(Tribute tribute);
    // The modify button of a period tab (0 to 3): the line dialog, then the totals when the
    // line's value changed.
    void modifyLine(domain::TaxBook book, int tab);
    void copyBook(domain::TaxBook book);
    void copyL210();
    // Stores the L210 value being edited and recomputes the totals of its period.
    void storeL210Value();
    void TbC_L210Change(int index);

    // --- Data
    db::Dataset& Q_M010() const;
    db::Dataset& periodQuery(domain::TaxBook book, int tab) const;
    db::Dataset& Q_Movimentos_L210() const;
    db::Dataset& Q_AtualizaM300() const;
    db::Dataset& Q_AtualizaM350() const;

    // --- Controls and presentation
    QTabWidget* pgcIRPJCSLL() const;
    QTabWidget* periodPages(domain::TaxBook book) const;
    QToolButton* modifyLineButton(domain::TaxBook book, int tab) const;
    QToolButton* copyButton(domain::TaxBook book, int tab) const;
    ui::DatasetGrid* periodGrid(domain::TaxBook book, int tab) const;
    ui::DatasetGrid* partBGrid(Tribute tribute) const;
    ui::DatasetGrid* l210Grid() const;
    QTabBar* TbC_L210() const;
    // Whether the grid's row is drawn bold, and whether the L210 value cell of the row is
    // highlighted as editable.
    bool rowIsBold(ui::DatasetGrid* grid, int row) const;
    bool l210ValueHighlighted(int row) const;

protected:
    void retranslate() override;

private:
    void openLineDialog(domain::TaxBook book, db::Dataset& line);
    struct Book; // the controls and data of one period page control

    db::Dataset& closing() const;
    long long closingId() const;
    int closingCompany() const;
    bool yearly() const;
    // The period of a tab (0 to 3) for a quarterly closing, the closing's own for a yearly one.
    std::optional<domain::BookPeriod> period(int tab) const;
    Book& book(domain::TaxBook book) const;
    void setUpGrids();
    void connectControls();
    void saveClosing();
    void loadTabCaptions();
    void loadPeriods(domain::TaxBook book);
    void openPeriod(db::Dataset& query, const std::optional<domain::BookPeriod>& period);
    void loadL210Tabs();
    void showL210Period();
    void reloadPartB(Tribute tribute);
    void partBButtonsRule();
    void lineButtonRule(domain::TaxBook book, int tab);
    void l210EditRule();
    void createPeriods(const char* procedure);
    // Writes the L210 value being edited; the period it belongs to, none when nothing was.
    std::optional<domain::BookPeriod> writeL210Value();

    std::unique_ptr<Ui::TaxBooksPage> m_ui;
    db::Connection& m_connection;
    ui::DataSource* m_closingRow;
    PartBAccounts m_partB;
    std::unique_ptr<Book> m_lalur;
    std::unique_ptr<Book> m_lacs;
    std::unique_ptr<db::Dataset> m_l210;
    std::unique_ptr<db::Dataset> m_atualizaM300;
    std::unique_ptr<db::Dataset> m_atualizaM350;
    ui::DataSource* m_partBSource;
    std::function<void()> m_saveAndEdit;
    LineEditor m_lineEditor;
    bool m_closed = false;
    bool m_l210StorePending = false;
};

} // namespace norva::taxbooks
