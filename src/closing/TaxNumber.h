#pragma once

#include <QString>

namespace norva::closing {

// The federal tax numbers of people (CPF, 11 digits) and companies (CNPJ, 14 digits): their
// check digits as the revenue service computes them. A number of one repeated digit passes
// the arithmetic but the service rejects it, and so does this.
bool cpfIsValid(const QString& digits);
bool cnpjIsValid(const QString& digits);

} // namespace norva::closing
