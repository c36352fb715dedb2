#include "ecd/EcdErrors.h"

namespace norva::ecd {

const char* const EcdGenerationError::kIntroduction =
    "Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.";

EcdGenerationError::EcdGenerationError(const std::string& cause)
    : std::runtime_error(std::string(kIntroduction) + "\r" + cause)
{
}

} // namespace norva::ecd
