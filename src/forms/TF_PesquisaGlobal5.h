#pragma once

#include "platform/ui/Retranslating.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace norva::db {
class Connection;
class Database;
class Dataset;
class Value;
enum class ValueType;
} // namespace norva::db

namespace norva::ui {
class DatasetGrid;
}

namespace norva::forms {

// The module's one search dialog: a screen hands it a SELECT, the user searches the rows (in
// the database, on the wrapped statement, the searched text always bound), orders them by a
// title, picks one, and the screen receives one column of that row. One instance serves the
// whole library; each Open is one modal run.
class TF_PesquisaGlobal5 : public ui::Retranslating<QDialog>
{
    Q_OBJECT

public:
    // The style of a run, kept in tag().
    enum Estilo
    {
        Lista = 0,           // the rows only
        PesquisaPalavra = 1, // with the search bar
    };
    // The entries of the operator list (ComboBox2), numbered as Open takes them.
    enum Operador
    {
        Iniciado = 1,
        Finalizado,
        Contendo,
        Igual,
        Menor,
        MenorIgual,
        Maior,
        MaiorIgual,
        Diferente,
    };

    // Shows the dialog modally and returns its result (QDialog::exec unless set).
    using ModalRunner = std::function<int(QDialog& dialog)>;
    // Lets a caller dress the grid of a run (display formats, widths) once its columns exist.
    using DisplayHook = std::function<void(ui::DatasetGrid& grid)>;

    // The library-wide dialog, made at start-up before the host's session exists: a run reads
    // through the session the component has by then.
    explicit TF_PesquisaGlobal5(db::Database& database, QWidget* parent = nullptr);
    // A dialog of a screen's own, in the screen's session.
    explicit TF_PesquisaGlobal5(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // One modal run over `statement` (a complete SELECT). `result` receives the value of the
    // 1-based `resultColumn` of the row picked, or a null QVariant when the user cancels.
    // `orderColumn` (may be empty) orders the rows at start; `defaultOperator` (Operador) and
    // `defaultColumn` (1-based among the result's columns) preset the search bar, the first
    // entry standing in for an index out of range. A statement the database refuses throws
    // before the dialog shows.
    void Open(const QString& statement, int resultColumn, QVariant& result,
              const QString& orderColumn = {}, Estilo style = PesquisaPalavra,
              int defaultOperator = Contendo, int defaultColumn = 1);
    // The same, the value returned.
    QVariant Open(const QString& statement, int resultColumn, const QString& orderColumn = {},
                  Estilo style = PesquisaPalavra, int defaultOperator = Contendo,
                  int defaultColumn = 1);
    // The statement's own :name parameters and their values, bound for every reading of the
    // run, so that no value is pasted into its text (callers include platform/db/Value.h).
    using Params = std::vector<std::pair<std::string, db::Value>>;
    QVariant Open(const QString& statement, const Params& params, int resultColumn,
                  const QString& orderColumn = {}, Estilo style = PesquisaPalavra,
                  int defaultOperator = Contendo, int defaultColumn = 1);

    // Search: the WHERE line of the statement is replaced by the condition of the search bar
    // and the rows read again; exactly one row found is accepted at once.
    void B_LocalizaClick();
    // Enter in Word_Search: the search, then the focus in the grid.
    void Localizar1Click();
    void B_OKClick();
    void B_CancelaClick();
    // A title click: the rows ordered by the column's field, the search kept.
    void DBGrid1TitleClick(int column);

    // The statement of the run as its lines: the wrapper, the caller's statement, the
    // markers, the search condition and the ordering.
    const QStringList& sqlLines() const { return m_sql; }
    // The style of the current run (Estilo).
    int tag() const { return m_tag; }
    // Open during a run; nullptr before the first.
    db::Dataset* Query() const { return m_query.get(); }
    ui::DatasetGrid* rowsGrid() const; // DBGrid1
    QLineEdit* Word_Search() const;
    QComboBox* columnCombo() const;   // ComboBox1, the column searched
    QComboBox* operatorCombo() const; // ComboBox2, Operador
    // PopupMenu1: search, OK and cancel anywhere in the dialog.
    QMenu* dialogMenu() const { return m_dialogMenu; }
    // PopupMenu2: search from Word_Search.
    QMenu* searchMenu() const { return m_searchMenu; }

    // Both return the one they replace; an empty one restores the default.
    ModalRunner setModalRunner(ModalRunner runner);
    DisplayHook setDisplayHook(DisplayHook hook);

    static const QString& whereMarker();
    static const QString& orderByMarker();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TF_PesquisaGlobal5(db::Database* database, db::Connection* connection, QWidget* parent);

    db::Connection& connection() const;
    db::Dataset& query();
    QString resolveOrderColumn(const QString& statement, const QString& column);
    void openQuery();
    void reopen(const QStringList& lines, QString searchValue);
    void buildColumns();
    void hideRowIdColumns();
    void setUpSearchBar(Estilo style, int defaultOperator, int defaultColumn);
    QString searchCondition(QString& value) const;
    // The display format the grid gives the column (the display hook may set one).
    QString displayFormat(const QString& column) const;
    QVariant resultValue(int resultColumn) const;

    std::unique_ptr<Ui::TF_PesquisaGlobal5> m_ui;
    // One of the two: the component, or the session of the screen that made the dialog.
    db::Database* m_database;
    db::Connection* m_connection;
    std::unique_ptr<db::Dataset> m_query;
    QMenu* m_dialogMenu = nullptr;
    QMenu* m_searchMenu = nullptr;
    QStringList m_sql;
    QString m_searchValue; // bound to the search condition of m_sql
    Params m_params;       // the caller's, bound to its statement during the run
    QHash<QString, db::ValueType> m_columnTypes;
    int m_tag = PesquisaPalavra;
    bool m_selectSearchText = false; // once the window has the focus again
    ModalRunner m_runModal;
    DisplayHook m_displayHook;
};

// The library-wide dialog, registered by whoever creates it at start-up; nullptr when there is
// none (also once it is destroyed).
TF_PesquisaGlobal5* F_PesquisaGlobal5();
void setF_PesquisaGlobal5(TF_PesquisaGlobal5* dialog);

} // namespace norva::forms
