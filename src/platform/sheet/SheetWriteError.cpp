/*
 * Composes the message from path and reason first, then moves both into the members.
 */
#include "SheetWriteError.h"

namespace norva::sheet {

SheetWriteError::SheetWriteError(std::string path, std::string reason)
    : std::runtime_error("Não foi possível gravar o arquivo \"" + path + "\": " + reason),
      m_path(std::move(path)), m_reason(std::move(reason))
{
}

} // namespace norva::sheet
