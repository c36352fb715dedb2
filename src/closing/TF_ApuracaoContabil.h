#pragma once

#include "platform/db/Dataset.h"
#include "platform/ui/Retranslating.h"

#include <QDialog>
#include <memory>

namespace norva::ui {
class DatasetGrid;
}

namespace norva::closing {

// The closing list opened by the host. For now it lists the companies the session may work
// with; the list of their closings takes its place.
class TF_ApuracaoContabil : public ui::Retranslating<QDialog>
{
    Q_OBJECT

public:
    explicit TF_ApuracaoContabil(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ApuracaoContabil() override;

    db::Dataset& Q_Empresa() { return *m_companies; }
    ui::DatasetGrid& cxGridEmpresa() { return *m_grid; }

protected:
    void retranslate() override;

private:
    std::unique_ptr<db::Dataset> m_companies;
    ui::DatasetGrid* m_grid;
};

} // namespace norva::closing
