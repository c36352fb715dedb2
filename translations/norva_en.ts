<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>F_DetailGrid5</source>
        <translation>F_DetailGrid5</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Ctrl+Del</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>EntryGrid5</source>
        <translation>EntryGrid5</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Change the current record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print the checking report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Alt+Return</source>
        <translation>Alt+Return</translation>
    </message>
    <message>
        <source>Ctrl+Del</source>
        <translation>Ctrl+Del</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoECD_90</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Pesquisar filiais (F3)</source>
        <translation>Search branches (F3)</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Indicador Tipo ECD</source>
        <translation>ECD Type Indicator</translation>
    </message>
    <message>
        <source>0 - ECD de empresa não participante de SCP como sócio ostensivo.</source>
        <translation>0 - ECD of a company not participating in an SCP as ostensible partner.</translation>
    </message>
    <message>
        <source>1 - ECD de empresa participante de SCP como sócio ostensivo.</source>
        <translation>1 - ECD of a company participating in an SCP as ostensible partner.</translation>
    </message>
    <message>
        <source>2 - ECD da SCP</source>
        <translation>2 - ECD of the SCP</translation>
    </message>
    <message>
        <source>Código SCP</source>
        <translation>SCP Code</translation>
    </message>
    <message>
        <source>Finalidade da Escrituração</source>
        <translation>Bookkeeping Purpose</translation>
    </message>
    <message>
        <source>0 - Original</source>
        <translation>0 - Original</translation>
    </message>
    <message>
        <source>1 - Substituta</source>
        <translation>1 - Replacement</translation>
    </message>
    <message>
        <source>Hash da Escrituração Substituída</source>
        <translation>Hash of the Replaced Bookkeeping</translation>
    </message>
    <message>
        <source>Natureza do Livro</source>
        <translation>Book Nature</translation>
    </message>
    <message>
        <source>Diário Geral</source>
        <translation>General Journal</translation>
    </message>
    <message>
        <source>Razão</source>
        <translation>Ledger</translation>
    </message>
    <message>
        <source>Diário Auxiliar de Bancos</source>
        <translation>Auxiliary Bank Journal</translation>
    </message>
    <message>
        <source>Diário Auxiliar de Clientes</source>
        <translation>Auxiliary Customer Journal</translation>
    </message>
    <message>
        <source>Diário Auxiliar de Fornecedores</source>
        <translation>Auxiliary Supplier Journal</translation>
    </message>
    <message>
        <source>Registro de Entradas</source>
        <translation>Purchases Register</translation>
    </message>
    <message>
        <source>Registro de Saídas</source>
        <translation>Sales Register</translation>
    </message>
    <message>
        <source>Registro de Apuração de ICMS</source>
        <translation>ICMS Assessment Register</translation>
    </message>
    <message>
        <source>Registro de Duplicatas</source>
        <translation>Trade Bills Register</translation>
    </message>
    <message>
        <source>Registro de Inventário</source>
        <translation>Inventory Register</translation>
    </message>
    <message>
        <source>Diário com Escrituração Resumida</source>
        <translation>Journal with Summarized Bookkeeping</translation>
    </message>
    <message>
        <source>Livro Balancete Diário</source>
        <translation>Daily Trial Balance Book</translation>
    </message>
    <message>
        <source>Salvar em</source>
        <translation>Save in</translation>
    </message>
    <message>
        <source>Escolher a pasta</source>
        <translation>Choose the folder</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>Aguarde...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Gerando arquivo...</source>
        <translation>Generating file...</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send e-mail</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="vanished">Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="vanished">Print the report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="vanished">&amp;Print</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
</context>
<context>
    <name>U_NORVA</name>
    <message>
        <source>Exportar dados do grid</source>
        <translation>Export grid data</translation>
    </message>
    <message>
        <source>Excel XLSX (*.xlsx)</source>
        <translation>Excel XLSX (*.xlsx)</translation>
    </message>
    <message>
        <source>Excel XLS (*.xls)</source>
        <translation>Excel XLS (*.xls)</translation>
    </message>
    <message>
        <source>Arquivo já existe. Deseja substituí-lo?</source>
        <translation>File already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Extensão de arquivo não suportada!</source>
        <translation>File extension not supported!</translation>
    </message>
    <message>
        <source>Exportação do grid concluída.</source>
        <translation>Grid export completed.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabil</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Accounting Closing</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Total:,0</source>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Posting Inconsistencies Report</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>NORVA - Apuração Contábil</source>
        <translation>NORVA - Accounting Closing</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECDProgress</name>
    <message>
        <source>Bloco %1: %2 registros</source>
        <translation>Block %1: %2 records</translation>
    </message>
</context>
<context>
    <name>norva::ecd::EcdMessages</name>
    <message>
        <source>Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior específica para o período!</source>
        <translation>Period not allowed in this version. For dates up to 31/12/2013 use the earlier version specific to the period!</translation>
    </message>
    <message>
        <source>Filial (%1) não cadastrada para empresa informada!</source>
        <translation>Branch (%1) not registered for the company given!</translation>
    </message>
    <message>
        <source>A Data Final deverá ser maior que a Data Inicial!</source>
        <translation>The Final Date must be later than the Initial Date!</translation>
    </message>
    <message>
        <source>É necessário preencher o campo Ordem!</source>
        <translation>The Order field must be filled in!</translation>
    </message>
    <message>
        <source>É necessário informar o Caminho onde o Arquivo será gerado!</source>
        <translation>The Path where the File will be generated must be entered!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Natureza do Livro!</source>
        <translation>A Book Nature must be selected!</translation>
    </message>
    <message>
        <source>Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.</source>
        <translation>An error occurred while trying to generate the ECD file. The error returned follows below.</translation>
    </message>
    <message>
        <source>O número de ordem do livro deve ser maior que zero!</source>
        <translation>The book&apos;s order number must be greater than zero!</translation>
    </message>
    <message>
        <source>O arquivo com as palavras a substituir está em &quot;%1&quot;.</source>
        <translation>The file with the words to replace is at &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Causa: %1</source>
        <translation>Cause: %1</translation>
    </message>
    <message>
        <source>'%1' não é um valor inteiro válido</source>
        <translation>'%1' is not a valid integer value</translation>
    </message>
    <message>
        <source>A apuração contábil %1 não está cadastrada.</source>
        <translation>The accounting closing %1 is not registered.</translation>
    </message>
    <message>
        <source>Não há apuração contábil da empresa para o período informado.</source>
        <translation>The company has no accounting closing for the given period.</translation>
    </message>
    <message>
        <source>Há mais de uma apuração contábil da empresa para o período informado.</source>
        <translation>The company has more than one accounting closing for the given period.</translation>
    </message>
    <message>
        <source>A ECD desta apuração contábil já está sendo gerada em outra sessão. Aguarde o término e gere novamente.</source>
        <translation>The ECD of this accounting closing is already being generated in another session. Wait for it to finish and generate again.</translation>
    </message>
    <message>
        <source>Erro ao Substituir totalizadores do arquivo, devido ao tamanho do mesmo. </source>
        <translation>Error replacing the file's totals, due to its size. </translation>
    </message>
    <message>
        <source>Substitua manualmente as palavras %1  por %2</source>
        <translation>Replace manually the words %1  with %2</translation>
    </message>
    <message>
        <source>%1 por %2</source>
        <translation>%1 with %2</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not create the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível fechar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not close the file &quot;%1&quot;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n barra(s) vertical(is) (&quot;|&quot;) dentro de textos gravada(s) como &quot;/&quot;, pois a barra separa os campos do arquivo.</source>
        <translation>
            <numerusform>%n vertical bar (&quot;|&quot;) inside texts written as &quot;/&quot;, since the bar separates the fields of the file.</numerusform>
            <numerusform>%n vertical bars (&quot;|&quot;) inside texts written as &quot;/&quot;, since the bar separates the fields of the file.</numerusform>
        </translation>
    </message>
    <message>
        <source>Atenção: partidas de %1 estão em %2 que o arquivo não inclui (inativas ou sem a conta superior no plano de contas).</source>
        <translation>Warning: items of %1 are in %2 the file leaves out (inactive, or without their parent account in the chart of accounts).</translation>
    </message>
    <message numerus="yes">
        <source>%n lançamento(s)</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conta(s)</source>
        <translation>
            <numerusform>%n account</numerusform>
            <numerusform>%n accounts</numerusform>
        </translation>
    </message>
    <message>
        <source>O valor desses lançamentos no I200 não é a soma das suas partidas no I250 e os débitos e créditos dos meses não fecham. Corrija o plano de contas e gere o arquivo novamente.</source>
        <translation>The value of those entries in I200 is not the sum of their items in I250, and the months&apos; debits and credits do not balance. Correct the chart of accounts and generate the file again.</translation>
    </message>
    <message>
        <source>Lançamento %1 de %2, conta %3</source>
        <translation>Entry %1 of %2, account %3</translation>
    </message>
    <message numerus="yes">
        <source>E mais %n ocorrência(s) não listada(s).</source>
        <translation>
            <numerusform>And %n more occurrence not listed.</numerusform>
            <numerusform>And %n more occurrences not listed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_90</name>
    <message>
        <source>É necessário informar a Data Inicial!</source>
        <translation>The Initial Date must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar a Data Final!</source>
        <translation>The Final Date must be entered!</translation>
    </message>
    <message>
        <source>A Data Final deverá ser maior que a Data Inicial!</source>
        <translation>The Final Date must be later than the Initial Date!</translation>
    </message>
    <message>
        <source>É necessário preencher o campo Ordem!</source>
        <translation>The Order field must be filled in!</translation>
    </message>
    <message>
        <source>É necessário informar o Caminho onde o Arquivo será gerado!</source>
        <translation>The Path where the File will be generated must be entered!</translation>
    </message>
    <message>
        <source>Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior específica para o período!</source>
        <translation>Period not allowed in this version. For dates up to 31/12/2013 use the earlier version specific to the period!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Natureza do Livro!</source>
        <translation>A Book Nature must be selected!</translation>
    </message>
    <message>
        <source>Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.</source>
        <translation>An error occurred while trying to generate the ECD file. The error returned follows below.</translation>
    </message>
    <message>
        <source>Salvar em</source>
        <translation>Save in</translation>
    </message>
    <message>
        <source>Escrituração Contábil Digital Versão 9.0 - Nova Versão</source>
        <translation>Digital Accounting Bookkeeping Version 9.0 - New Version</translation>
    </message>
    <message>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generate File</translation>
    </message>
    <message>
        <source>Gerar Arquivo</source>
        <translation>Generate File</translation>
    </message>
    <message>
        <source>Processamento Concluído!</source>
        <translation>Processing Completed!</translation>
    </message>
    <message numerus="yes">
        <source>%n caractere(s) sem representação no arquivo (Windows-1252) gravado(s) como a letra ou o sinal mais próximo.</source>
        <translation>
            <numerusform>%n character without a representation in the file (Windows-1252) written as the nearest letter or sign.</numerusform>
            <numerusform>%n characters without a representation in the file (Windows-1252) written as the nearest letter or sign.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n caractere(s) sem representação no arquivo (Windows-1252) gravado(s) como &quot;?&quot;.</source>
        <translation>
            <numerusform>%n character without a representation in the file (Windows-1252) written as &quot;?&quot;.</numerusform>
            <numerusform>%n characters without a representation in the file (Windows-1252) written as &quot;?&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>Filial (%1) não cadastrada para empresa informada!</source>
        <translation>Branch (%1) not registered for the company given!</translation>
    </message>
</context>
<context>
    <name>norva::forms::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>norva::forms::TF_Mensagem</name>
    <message>
        <source>Gerando arquivo </source>
        <translation>Generating file </translation>
    </message>
</context>
<context>
    <name>norva::host::ModuleLibrary</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is very different from the local computer.</translation>
    </message>
</context>
<context>
    <name>norva::report::ReportPrinter</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada. O relatório foi gravado em:
%1</source>
        <translation>No printer is installed. The report was saved to:
%1</translation>
    </message>
</context>
<context>
    <name>norva::report::ReportRenderer</name>
    <message>
        <source>Emissão: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Page: %1</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>Could not start printing the report.</translation>
    </message>
    <message>
        <source>Não foi possível concluir a impressão do relatório.</source>
        <translation>Could not finish printing the report.</translation>
    </message>
</context>
<context>
    <name>norva::shared::TF_Erro</name>
    <message>
        <source>****** Mensagem Exibida ******</source>
        <translation>****** Mensagem Exibida ******</translation>
    </message>
    <message>
        <source>****** Mensagem Técnica ******</source>
        <translation>****** Mensagem Técnica ******</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.</source>
        <translation>The connection to the database was lost. Close the system and log in again.</translation>
    </message>
</context>
<context>
    <name>norva::ui::Guard</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>norva::ui::MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>norva::ui::TypedInput</name>
    <message>
        <source>Valor inválido: %1</source>
        <translation>Invalid value: %1</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <translation>Invalid date: %1</translation>
    </message>
</context>
</TS>
