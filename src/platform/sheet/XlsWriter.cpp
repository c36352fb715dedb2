/*
 * Writes a sheet as a compound file with a "Workbook" stream. The stream's bytes are built in
 * memory first, then go through three nested libgsf outputs: the file, the container and the
 * stream. These are closed from the inside out, and the temporary file replaces the target only if
 * the write and all three closes succeed.
 */
#include "XlsWriter.h"

#include "BiffWorkbook.h"
#include "SheetWriteError.h"
#include "TargetFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <mutex>

namespace norva::sheet {

namespace {

// Gives up one GObject reference at the end of the scope; a null pointer is allowed.
template <typename T> struct GObjectRef
{
    explicit GObjectRef(T* object) : ptr(object) {}
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    ~GObjectRef()
    {
        if (ptr)
            g_object_unref(ptr);
    }
    T* ptr;
};

std::string errorText(GsfOutput* output, const char* fallback)
{
    const GError* error = output ? gsf_output_error(output) : nullptr;
    return error && error->message ? error->message : fallback;
}

} // namespace

void writeXls(const Sheet& sheet, const std::filesystem::path& path)
{
    // The extra row is the captions', so 65,535 rows of data fit. Checking before the temporary
    // file exists leaves nothing to remove.
    if (sheet.rows().size() + 1 > biffMaxRows || sheet.columns().size() > biffMaxColumns)
        throw SheetWriteError(path.string(),
                              "o formato .xls comporta no máximo 65.536 linhas e 256 colunas");
    const std::vector<std::uint8_t> workbook = biffWorkbook(sheet);

    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    TargetFile target(path);
    GError* openError = nullptr;
    GObjectRef<GsfOutput> file(gsf_output_stdio_new(target.temporaryPath().c_str(), &openError));
    if (!file.ptr) {
        const std::string reason = openError ? openError->message : "erro ao abrir";
        if (openError)
            g_error_free(openError);
        target.fail(reason);
    }
    GObjectRef<GsfOutfile> container(gsf_outfile_msole_new(file.ptr));
    GObjectRef<GsfOutput> stream(gsf_outfile_new_child(container.ptr, "Workbook", FALSE));
    if (!stream.ptr)
        target.fail(errorText(GSF_OUTPUT(container.ptr), "erro ao criar o fluxo da planilha"));

    // The closes run even after a failed write; the results are kept and judged together below.
    const bool written = gsf_output_write(stream.ptr, workbook.size(), workbook.data());
    const bool streamClosed = gsf_output_close(stream.ptr);
    const bool containerClosed = gsf_output_close(GSF_OUTPUT(container.ptr));
    // A file that is already closed counts as success and is not closed twice.
    const bool fileClosed = gsf_output_is_closed(file.ptr) || gsf_output_close(file.ptr);
    if (!written || !streamClosed)
        target.fail(errorText(stream.ptr, "erro de gravação"));
    if (!containerClosed || !fileClosed)
        target.fail(errorText(file.ptr, "erro de gravação"));
    target.commit();
}

} // namespace norva::sheet
