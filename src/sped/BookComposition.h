#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norva::sped {

// Which registers an ECD book holds by its form (I010's IND_ESC: G, R, A, B or Z), as the
// layout manual's table of the books' composition says: required, optional or not applicable.
class BookComposition
{
public:
    enum class Use
    {
        Required,
        Optional,
        Forbidden
    };
    struct Row
    {
        std::string code;
        Use use[5];               // by form, in the order of forms()
        std::string requiredWith; // an optional register that is required when this one is there
    };

    explicit BookComposition(std::string_view csv);
    // The table built into the library (layouts/ecd-layout9-composition.csv).
    static const BookComposition& ecdLayout9();

    static constexpr std::string_view forms() { return "GRABZ"; }
    // The form's name in the manual ("Livro Diário" for G); empty for no form.
    static std::string_view formName(char form);

    const std::vector<Row>& rows() const { return m_rows; }
    // The use of a register in a book of the form; Optional for what the table does not list.
    Use use(std::string_view code, char form) const;
    const Row* find(std::string_view code) const;

private:
    std::vector<Row> m_rows;
};

} // namespace norva::sped
