#pragma once

#include <string>
#include <vector>

namespace norva::demo {

// One account of the demo chart. Roles name the analytic accounts the journal posts to.
struct ChartAccount
{
    std::string classificacao;
    std::string descricao;
    int grupo = 0; // 1 ativo, 2 passivo, 3 patrimônio líquido, 4 resultado
    char tipoClassificacao = 'D';
    char origemAnalitica = 0; // 'B' banks, 'C' customers, 'F' suppliers
    std::string role;         // e.g. "banco", "cliente", "receita" (analytic accounts only)
    std::string referencial;  // official referential code it maps to (analytic accounts only)
    int parent = -1;          // index in the chart
    bool analytic = false;
};

// The five-level chart every demo company uses: synthetic levels 1 to 4, analytic level 5.
std::vector<ChartAccount> demoChart();

} // namespace norva::demo
