#include "BookComposition.h"

#include "CsvTable.h"
#include "EmbeddedFiles.h"

#include <stdexcept>

namespace norva::sped {

BookComposition::BookComposition(std::string_view csv)
{
    const CsvTable table = CsvTable::parse(csv);
    for (const auto& cells : table.rows()) {
        Row row;
        row.code = std::string(table.cell(cells, "register"));
        row.requiredWith = std::string(table.cell(cells, "required_with"));
        for (std::size_t i = 0; i < forms().size(); ++i) {
            // "F(3)": the number names the manual's note on when the register is required.
            const std::string_view cell = table.cell(cells, forms().substr(i, 1));
            if (cell.starts_with('O'))
                row.use[i] = Use::Required;
            else if (cell.starts_with('F'))
                row.use[i] = Use::Optional;
            else if (cell.starts_with('N'))
                row.use[i] = Use::Forbidden;
            else
                throw std::runtime_error("composição dos livros: valor \"" + std::string(cell) +
                                         "\" do registro " + row.code);
        }
        m_rows.push_back(std::move(row));
    }
    if (m_rows.empty())
        throw std::runtime_error("composição dos livros vazia");
}

const BookComposition& BookComposition::ecdLayout9()
{
    static const BookComposition table(embeddedLayoutFile("ecd-layout9-composition.csv"));
    return table;
}

std::string_view BookComposition::formName(char form)
{
    switch (form) {
    case 'G':
        return "Livro Diário";
    case 'R':
        return "Livro Diário com Escrituração Resumida";
    case 'A':
        return "Livro Diário Auxiliar ao Diário com Escrituração Resumida";
    case 'B':
        return "Livro Balancetes Diários e Balanços";
    case 'Z':
        return "Razão Auxiliar";
    default:
        return {};
    }
}

const BookComposition::Row* BookComposition::find(std::string_view code) const
{
    for (const Row& row : m_rows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

BookComposition::Use BookComposition::use(std::string_view code, char form) const
{
    const std::size_t index = forms().find(form);
    const Row* row = find(code);
    return row && index != std::string_view::npos ? row->use[index] : Use::Optional;
}

} // namespace norva::sped
