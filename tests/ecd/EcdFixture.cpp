#include "EcdFixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace norva::test::ecdfixture {

void loadEcdFixture(db::Connection& conn)
{
    db::Result loaded =
        conn.exec("select count(*) from norva_fis.empresa where codigo_empresa = $1",
                  {std::to_string(kHeadCompany)});
    if (loaded.integer(0, 0) > 0)
        return;
    // One simple query: the server runs the statements as one transaction, so a fixture that
    // fails halfway leaves nothing behind.
    conn.exec(readFileBytes(fixtureDir() / "fixture.sql"));
}

std::filesystem::path fixtureDir()
{
    return std::filesystem::path(ECD_FIXTURE_DIR);
}

std::filesystem::path expectedFile(const std::string& name)
{
    return fixtureDir() / "expected" / name;
}

std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace norva::test::ecdfixture
