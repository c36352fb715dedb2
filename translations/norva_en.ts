<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ClosingConsolidationPage</name>
    <message>
        <source>Possui Escrituração Consolidada</source>
        <translation>Has Consolidated Bookkeeping</translation>
    </message>
    <message>
        <source>Empresas Consolidadas</source>
        <translation>Consolidated Companies</translation>
    </message>
    <message>
        <source>Inserir Empresa Consolidada</source>
        <translation>Insert Consolidated Company</translation>
    </message>
    <message>
        <source>Alterar Empresa Consolidada</source>
        <translation>Change Consolidated Company</translation>
    </message>
    <message>
        <source>Excluir Empresa Consolidada</source>
        <translation>Delete Consolidated Company</translation>
    </message>
    <message>
        <source>Plano de Contas Consolidado</source>
        <translation>Consolidated Chart of Accounts</translation>
    </message>
    <message>
        <source>Alterar Plano de Contas</source>
        <translation>Change Chart of Accounts</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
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
    <name>ClosingExtemporaneousPage</name>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Lançamentos Contabeis</source>
        <translation>Journal Entries</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Itens do Lançamento</source>
        <translation>Entry Items</translation>
    </message>
</context>
<context>
    <name>ClosingQuestionnairePage</name>
    <message>
        <source>Optante pelo REFIS</source>
        <translation>Opted for REFIS</translation>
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
        <source>Optante pelo PAES</source>
        <translation>Opted for PAES</translation>
    </message>
    <message>
        <source>Optante pela extinção do RTT</source>
        <translation>Opted for the termination of the RTT</translation>
    </message>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 15%</source>
        <translation>Legal entity subject to the 15% CSLL rate</translation>
    </message>
    <message>
        <source>Administradora Fundos e Clubes Investimento</source>
        <translation>Manager of investment funds and clubs</translation>
    </message>
    <message>
        <source>Participações em Consórcios de Empresas</source>
        <translation>Interests in business consortia</translation>
    </message>
    <message>
        <source>Operações com o Exterior</source>
        <translation>Foreign operations</translation>
    </message>
    <message>
        <source>Participações no Exterior</source>
        <translation>Interests abroad</translation>
    </message>
    <message>
        <source>Ativos no Exterior</source>
        <translation>Assets abroad</translation>
    </message>
    <message>
        <source>Atividade Rural</source>
        <translation>Rural activity</translation>
    </message>
    <message>
        <source>Doações a Campanhas Eleitorais</source>
        <translation>Donations to election campaigns</translation>
    </message>
    <message>
        <source>PJ Comercial Exportadora</source>
        <translation>Trading export company</translation>
    </message>
    <message>
        <source>Capacitação de Informática e Inclusão Digital</source>
        <translation>IT training and digital inclusion</translation>
    </message>
    <message>
        <source>Pólo Industrial de Manaus e Amazônia Ocidental</source>
        <translation>Manaus Industrial Hub and Western Amazon</translation>
    </message>
    <message>
        <source>Zonas de Processamento de Exportação</source>
        <translation>Export processing zones</translation>
    </message>
    <message>
        <source>Operações com Pessoa Vinculada / Interposta Pessoa / País com Tributação</source>
        <translation>Operations with a related party / intermediary / country with taxation</translation>
    </message>
    <message>
        <source>PJ Enquadrada nos artigos 48 ou 49 da IN RFB no 1312/2012</source>
        <translation>Legal entity under articles 48 or 49 of IN RFB no. 1312/2012</translation>
    </message>
    <message>
        <source>Indicativo da Existência de FINOR/FINAM/FUNRES</source>
        <translation>FINOR/FINAM/FUNRES present</translation>
    </message>
    <message>
        <source>Isenção e Redução do Imposto para Lucro Presumido</source>
        <translation>Tax exemption and reduction for presumed profit</translation>
    </message>
    <message>
        <source>Participação Avaliada pelo Método de Equivalência Patrimonial</source>
        <translation>Interest valued by the equity method</translation>
    </message>
    <message>
        <source>Recebimento do Exterior ou de Não Residentes</source>
        <translation>Receipts from abroad or from non-residents</translation>
    </message>
    <message>
        <source>PJ Efetuou Vendas a Empresa Comercial Exportadora com Fim Específico de Exportação</source>
        <translation>Legal entity sold to a trading export company for the specific purpose of export</translation>
    </message>
    <message>
        <source>Pagamento ao Exterior ou a Não Residentes</source>
        <translation>Payments abroad or to non-residents</translation>
    </message>
    <message>
        <source>Comércio Eletrônico e Tecnologia da Informação</source>
        <translation>E-commerce and information technology</translation>
    </message>
    <message>
        <source>Royalties Recebidos do Brasil e do Exterior</source>
        <translation>Royalties received from Brazil and abroad</translation>
    </message>
    <message>
        <source>Royalties Pagos a Beneficiários do Brasil e do Exterior</source>
        <translation>Royalties paid to beneficiaries in Brazil and abroad</translation>
    </message>
    <message>
        <source>Rendimentos Relativos a Serviços, Juros e Dividendos Recebidos do Brasil e do Exterior</source>
        <translation>Income from services, interest and dividends received from Brazil and abroad</translation>
    </message>
    <message>
        <source>Áreas de Livre Comércio</source>
        <translation>Free trade areas</translation>
    </message>
    <message>
        <source>Inovação Tecnológica e Desenvolvimento Tecnológico</source>
        <translation>Technological innovation and development</translation>
    </message>
    <message>
        <source>Existe diferenças entre a contabilidade societária e FCONT</source>
        <translation>There are differences between corporate accounting and FCONT</translation>
    </message>
    <message>
        <source>Existência de Lucro da Exploração</source>
        <translation>Operating profit exists</translation>
    </message>
    <message>
        <source>PJ Habilitada ao Repes, Recap, Padis, Reidi, Recine, Retid, Óleo Bunker, Reporto, RET II, RET PMCMV/PCVA, RET EEI, EBAS Imune, Repetro-Industrialização, Repetro e Repetro-Sped</source>
        <translation>Legal entity qualified for Repes, Recap, Padis, Reidi, Recine, Retid, Óleo Bunker, Reporto, RET II, RET PMCMV/PCVA, RET EEI, EBAS Imune, Repetro-Industrialização, Repetro and Repetro-Sped</translation>
    </message>
    <message>
        <source>Regime Especial de Tributação para a Plataforma de Exportação de Serviços de Tecnologia da Informação (Repes)</source>
        <translation>Special Taxation Regime for the IT Services Export Platform (Repes)</translation>
    </message>
    <message>
        <source>Regime Especial de Aquisição de Bens de Capital para Empresas Exportadoras (Recap)</source>
        <translation>Special Regime for the Purchase of Capital Goods by Exporting Companies (Recap)</translation>
    </message>
    <message>
        <source>Programa de Apoio ao Desenvolvimento Tecnológico da Indústria de Semicondutores (Padis)</source>
        <translation>Programme Supporting the Technological Development of the Semiconductor Industry (Padis)</translation>
    </message>
    <message>
        <source>Regime Especial de Incentivos para o Desenvolvimento da Infraestrutura (Reidi)</source>
        <translation>Special Incentive Regime for Infrastructure Development (Reidi)</translation>
    </message>
    <message>
        <source>Regime Especial de Tributação para Desenvolvimento da Atividade de Exibição Cinematográfica (Recine)</source>
        <translation>Special Taxation Regime for the Development of Film Exhibition (Recine)</translation>
    </message>
    <message>
        <source>Regime Especial Tributário para a Indústria de Defesa (Retid)</source>
        <translation>Special Tax Regime for the Defence Industry (Retid)</translation>
    </message>
    <message>
        <source>Habilita para outros tipos de benefícios fiscais</source>
        <translation>Qualified for other kinds of tax benefits</translation>
    </message>
</context>
<context>
    <name>PartBEntryDetails</name>
    <message>
        <source>Código Padrão da Parte B</source>
        <translation>Part B Standard Code</translation>
    </message>
    <message>
        <source>Saldo Inicial</source>
        <translation>Opening Balance</translation>
    </message>
    <message>
        <source>Lançamentos Já Realizados</source>
        <translation>Entries Already Made</translation>
    </message>
    <message>
        <source>Saldo Disponível</source>
        <translation>Available Balance</translation>
    </message>
    <message>
        <source>Valor do Lançamento na Parte B</source>
        <translation>Part B Entry Amount</translation>
    </message>
</context>
<context>
    <name>ProfitLineDetails</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modificar</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoContabilDetalhe</name>
    <message>
        <source>Nº Recibo da ECF Anterior</source>
        <translation>Receipt No. of the Previous ECF</translation>
    </message>
    <message>
        <source>Número do recibo de entrega da ECF retificada, ou da original antes da mudança de forma de tributação</source>
        <translation>Delivery receipt number of the ECF being rectified, or of the original one before the change of taxation form</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>  Apuração Consolidada por CNPJ</source>
        <translation>  Closing Consolidated by CNPJ</translation>
    </message>
    <message>
        <source>CNPJ Matiz:</source>
        <translation>Head Office CNPJ:</translation>
    </message>
    <message>
        <source>Filiais:</source>
        <translation>Branches:</translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Gerais</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Forma Apuração Exercício</source>
        <translation>Fiscal-Year Closing Form</translation>
    </message>
    <message>
        <source>Anual</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>Trimestral</source>
        <translation>Quarterly</translation>
    </message>
    <message>
        <source>Indicador de Situação Especial</source>
        <translation>Special Situation Indicator</translation>
    </message>
    <message>
        <source>Data Sit. Especial</source>
        <translation>Special Sit. Date</translation>
    </message>
    <message>
        <source>Indicador do Início do Período</source>
        <translation>Period Start Indicator</translation>
    </message>
    <message>
        <source>Indicador do Tipo da ECD/ECF</source>
        <translation>ECD/ECF Type Indicator</translation>
    </message>
    <message>
        <source>Código SCP</source>
        <translation>SCP Code</translation>
    </message>
    <message>
        <source>Qtd de SCP</source>
        <translation>SCP Count</translation>
    </message>
    <message>
        <source>Forma Tributação</source>
        <translation>Taxation Form</translation>
    </message>
    <message>
        <source>Forma Tributação no Período (Detalhe)</source>
        <translation>Taxation Form in the Period (Detail)</translation>
    </message>
    <message>
        <source>Qualificação da Pessoa Jurídica</source>
        <translation>Legal Entity Qualification</translation>
    </message>
    <message>
        <source>Forma de Apuração da Estimativa Mensal</source>
        <translation>Monthly Estimate Form</translation>
    </message>
    <message>
        <source>Escrituração</source>
        <translation>Bookkeeping</translation>
    </message>
    <message>
        <source>Cód. Qualificação do Assinante</source>
        <translation>Signer Qualification Code</translation>
    </message>
    <message>
        <source>Método de Avaliação do Estoque Final</source>
        <translation>Closing Inventory Valuation Method</translation>
    </message>
    <message>
        <source>Critério Reconhecimento das Receitas (Lucro Presumido)</source>
        <translation>Revenue Recognition Criterion (Presumed Profit)</translation>
    </message>
    <message>
        <source>Patrimônio Remanescente em Caso de Cisão (%)</source>
        <translation>Remaining Equity on Split-up (%)</translation>
    </message>
    <message>
        <source>Código Rastreamento Plano Contas Referencial </source>
        <translation>Referential Chart Tracking Code </translation>
    </message>
    <message>
        <source>PJ em Geral - Lucro Real</source>
        <translation>Legal Entities in General - Real Profit</translation>
    </message>
    <message>
        <source>PJ em Geral - Lucro Presumido</source>
        <translation>Legal Entities in General - Presumed Profit</translation>
    </message>
    <message>
        <source>Financeiras - Lucro Real</source>
        <translation>Financial Entities - Real Profit</translation>
    </message>
    <message>
        <source>Seguradoras - Lucro Real</source>
        <translation>Insurers - Real Profit</translation>
    </message>
    <message>
        <source>Imunes e Isentas em Geral</source>
        <translation>Immune and Exempt in General</translation>
    </message>
    <message>
        <source>Imunes e Isentas - Financeiras</source>
        <translation>Immune and Exempt - Financial Entities</translation>
    </message>
    <message>
        <source>Imunes e Isentas - Seguradoras</source>
        <translation>Immune and Exempt - Insurers</translation>
    </message>
    <message>
        <source>Entidades Fechadas de Previdência Complementar</source>
        <translation>Closed Supplementary Pension Entities</translation>
    </message>
    <message>
        <source>Partidos Políticos</source>
        <translation>Political Parties</translation>
    </message>
    <message>
        <source>Financeiras - Lucro Presumido</source>
        <translation>Financial Entities - Presumed Profit</translation>
    </message>
    <message>
        <source>Houve Mudança Plano de Contas</source>
        <translation>Chart of Accounts Changed</translation>
    </message>
    <message>
        <source>Identificação dos Assinantes da Escrituração</source>
        <translation>Bookkeeping Signers</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>UF que expediu o CRC</source>
        <translation>State that issued the CRC</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Valid Until</translation>
    </message>
    <message>
        <source>Data de Validade do CRC do contador</source>
        <translation>Accountant&apos;s CRC expiry date</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation>Legally Responsible</translation>
    </message>
    <message>
        <source>Procurador / Diretor</source>
        <translation>Attorney / Director</translation>
    </message>
    <message>
        <source>Consolidação</source>
        <translation>Consolidation</translation>
    </message>
    <message>
        <source>Lançamentos Extemporâneos</source>
        <translation>Late Entries</translation>
    </message>
    <message>
        <source>Questionário</source>
        <translation>Questionnaire</translation>
    </message>
    <message>
        <source>IRPJ e CSLL</source>
        <translation>IRPJ and CSLL</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Data Fechamento</source>
        <translation>Closing Date</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ECD</source>
        <translation>ECD</translation>
    </message>
    <message>
        <source>Versão</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Finalidade Escrituração</source>
        <translation>Bookkeeping Purpose</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Substituta</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Última Data Geração</source>
        <translation>Last Generation Date</translation>
    </message>
    <message>
        <source>Gerar</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Hash da Escrituração Substituída</source>
        <translation>Hash of the Replaced Bookkeeping</translation>
    </message>
    <message>
        <source>Termo de Verificação para Fins de Substituição</source>
        <translation>Verification Term for Substitution</translation>
    </message>
    <message>
        <source>Anexar o termo de verificação</source>
        <translation>Attach the verification term</translation>
    </message>
    <message>
        <source>Excluir o termo de verificação anexado</source>
        <translation>Remove the attached verification term</translation>
    </message>
    <message>
        <source>Motivo da Substituição</source>
        <translation>Substitution Reason</translation>
    </message>
    <message>
        <source>001 Mudanças de saldos das contas</source>
        <translation>001 Account balance changes</translation>
    </message>
    <message>
        <source>002 Alteração de assinatura</source>
        <translation>002 Signature change</translation>
    </message>
    <message>
        <source>003 Alteração de demonstrações contábeis</source>
        <translation>003 Financial statements change</translation>
    </message>
    <message>
        <source>004 Alteração da forma de escrituração contábil</source>
        <translation>004 Bookkeeping form change</translation>
    </message>
    <message>
        <source>005 Alteração do número do livro</source>
        <translation>005 Book number change</translation>
    </message>
    <message>
        <source>099 Outros</source>
        <translation>099 Other</translation>
    </message>
    <message>
        <source>Responsável pelo Termo</source>
        <translation>Term Responsible</translation>
    </message>
    <message>
        <source>ECF</source>
        <translation>ECF</translation>
    </message>
    <message>
        <source>ECF Original</source>
        <translation>Original ECF</translation>
    </message>
    <message>
        <source>ECF Retificadora</source>
        <translation>Rectifying ECF</translation>
    </message>
    <message>
        <source>ECF original com mudança de forma de tributação</source>
        <translation>Original ECF with change of taxation form</translation>
    </message>
    <message>
        <source>Justificativa Diferênça ECF x ECD</source>
        <translation>ECF x ECD Difference Justification</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoContabilEmpresaConsolidada</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Pesquisar Cliente</source>
        <translation>Search Customer</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Participação</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Consolidação</source>
        <translation>Consolidation</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoContabilPlanoContasConsolidado</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Mapeamento de Contas</source>
        <translation>Account Mapping</translation>
    </message>
    <message>
        <source>Inserir item</source>
        <translation>Insert item</translation>
    </message>
    <message>
        <source>Alterar item</source>
        <translation>Change item</translation>
    </message>
    <message>
        <source>Excluir item</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>Valores Eliminados</source>
        <translation>Eliminated Values</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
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
    <name>norva::closing::ClosingConsolidationPage</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Participação</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Consolidação</source>
        <translation>Consolidation</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Descrição Conta</source>
        <translation>Account Description</translation>
    </message>
    <message>
        <source>Mapeamento</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Eliminado</source>
        <translation>Eliminated</translation>
    </message>
    <message>
        <source>Empresa não encontrada ou não é uma Empresa Matriz!</source>
        <translation>Company not found or not a head company!</translation>
    </message>
    <message>
        <source>O Período de Consolidação deverá pertencer ao Período da Apuração! Por favor, verifique! </source>
        <translation>The consolidation period must lie within the closing&apos;s period! Please check! </translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingExtemporaneousPage</name>
    <message>
        <source>Operação não permitida! A apuração ainda não foi gravada. Grave-a antes de anexar lançamentos extemporâneos.</source>
        <translation>Operation not allowed! The closing is not saved yet. Save it before attaching late entries.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Sequencia</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>O. Analítica</source>
        <translation>Analytic Origin</translation>
    </message>
    <message>
        <source>Código Analítico</source>
        <translation>Analytic Code</translation>
    </message>
    <message>
        <source>Atenção! É necessário preencher a Data Início e Data Fim da pesquisa. Por favor, verifique!</source>
        <translation>Attention! The search&apos;s Start Date and End Date must be filled in. Please check!</translation>
    </message>
    <message>
        <source>Atenção! Tem certeza que deseja excluir o registro selecionado?</source>
        <translation>Attention! Are you sure you want to delete the selected record?</translation>
    </message>
    <message>
        <source>Atenção! A Data Inicial deve ser menor que a Data Inicial da Apuração. Por favor, verifique!</source>
        <translation>Attention! The Start Date must be earlier than the Closing&apos;s Start Date. Please check!</translation>
    </message>
    <message>
        <source>Atenção! A Data Final não pode ser menor que a Data Inicial. Por favor, verifique!</source>
        <translation>Attention! The End Date cannot be earlier than the Start Date. Please check!</translation>
    </message>
    <message>
        <source>Atenção! A Data Final deve ser menor que a Data Inicial da Apuração. Por favor, verifique!</source>
        <translation>Attention! The End Date must be earlier than the Closing&apos;s Start Date. Please check!</translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingFiles</name>
    <message>
        <source>Não foi possível ler o arquivo %1.</source>
        <translation>Could not read the file %1.</translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingQuestionnairePage</name>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 9% ou 15% ou 20%</source>
        <translation>Legal entity subject to the 9%, 15% or 20% CSLL rate</translation>
    </message>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 9% ou 17% ou 20%</source>
        <translation>Legal entity subject to the 9%, 17% or 20% CSLL rate</translation>
    </message>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 15%</source>
        <translation>Legal entity subject to the 15% CSLL rate</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingRules</name>
    <message>
        <source>Apuração Contábil</source>
        <translation>Accounting Closing</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Anual&quot; a forma de apuração da estivativa mensal deve ser informada!</source>
        <translation>If the Assessment Form is &quot;Annual&quot;, the monthly estimate form must be given!</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Trimestral&quot; a Forma de Apuração da Estivativa Mensal não deve ser informada!</source>
        <translation>If the Assessment Form is &quot;Quarterly&quot;, the Monthly Estimate Form must not be given!</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Anual&quot;<byte value="xd"/>Forma de Tributação no Período diferente &quot;Real&quot; ou &quot;Real Estimativa&quot;<byte value="xd"/>Forma de Apuração da Estimativa Mensal deve ser &quot;Fora do Período&quot;!</source>
        <translation>If the Assessment Form is &quot;Annual&quot;<byte value="xd"/>Taxation Form in the Period other than &quot;Real&quot; or &quot;Real Estimate&quot;<byte value="xd"/>The Monthly Estimate Form must be &quot;Outside the Period&quot;!</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Anual&quot;<byte value="xd"/>Forma de Tributação no Período igual &quot;Real&quot; ou &quot;Real Estimativa&quot;<byte value="xd"/>Forma de Apuração da Estimativa Mensal deve ser &quot;Fora do Período&quot; ou &quot;Receita Bruta&quot; ou &quot;Balanço ou Balancete&quot;!</source>
        <translation>If the Assessment Form is &quot;Annual&quot;<byte value="xd"/>Taxation Form in the Period &quot;Real&quot; or &quot;Real Estimate&quot;<byte value="xd"/>The Monthly Estimate Form must be &quot;Outside the Period&quot;, &quot;Gross Revenue&quot; or &quot;Balance Sheet or Trial Balance&quot;!</translation>
    </message>
    <message>
        <source>Um dos assinantes deve ser o Responsável Legal pela Apuração</source>
        <translation>One of the signatories must be the Legal Responsible for the Closing</translation>
    </message>
    <message>
        <source>O assinante da escrituração que estiver qualificado como Contador deverá ter os dados do CRC preenchidos.</source>
        <translation>A signatory qualified as Accountant must have the CRC data filled in.</translation>
    </message>
    <message>
        <source>A qualificação do responsável pelo termo de verificação para fins de substituição da ECD não foi informado.</source>
        <translation>The qualification of the person responsible for the ECD substitution verification term was not given.</translation>
    </message>
    <message>
        <source>O responsável pelo termo de verificação para fins de substituição da ECD deverá ter os dados do CRC preenchidos.</source>
        <translation>The person responsible for the ECD substitution verification term must have the CRC data filled in.</translation>
    </message>
    <message>
        <source>O Motivo Substituição da ECD deve ser prenchido para os casos de Finalidade Escrituração Substituta e versão 7.00 do Layout.</source>
        <translation>The ECD Substitution Reason must be filled in for a Substitute bookkeeping purpose under Layout version 7.00.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot;<byte value="xd"/>está valendo &apos;Sim&apos; e neste caso é necessário que ao menos um dos próximos campos da mesma aba esteja valendo &apos;Sim&apos; também!</source>
        <translation>The field &quot;%1&quot;<byte value="xd"/>is set to &apos;Yes&apos;, so at least one of the following fields on the same tab must be &apos;Yes&apos; too!</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração anterior ao atual em aberto.</source>
        <translation>Operation not allowed! There are open closing periods before this one.</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.</source>
        <translation>Operation not allowed! There are closed closing periods after this one.</translation>
    </message>
    <message>
        <source>Não é possível excluir o período de apuração contábil pois o mesmo se encontra fechado!</source>
        <translation>The accounting closing period cannot be deleted because it is closed!</translation>
    </message>
    <message>
        <source>Data Situação Especial precisa ser maior que Data Inicial! Por favor, verifique!</source>
        <translation>The Special Situation Date must be later than the Start Date! Please check!</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabil</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Accounting Closing</translation>
    </message>
    <message>
        <source>Chave Apuração</source>
        <translation>Closing Key</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Usuário Apuração</source>
        <translation>Closing User</translation>
    </message>
    <message>
        <source>Data Fechamento</source>
        <translation>Closing Date</translation>
    </message>
    <message>
        <source>Usuário Fechamento</source>
        <translation>Closed By</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabilDetalhe</name>
    <message>
        <source>Operação não permitida! A Apuração Contábil é do leiaute %1 da %2, que este módulo não gera. Nenhum arquivo foi gravado.</source>
        <translation>Operation not allowed! The Accounting Closing is of layout %1 of the %2, which this module does not generate. No file was written.</translation>
    </message>
    <message>
        <source>É necessário informar o Nº do Recibo da ECF anterior quando a Finalidade Escrituração não é &quot;ECF Original&quot;! Por favor, verifique!</source>
        <translation>The receipt number of the previous ECF must be given when the Bookkeeping Purpose is not &quot;ECF Original&quot;! Please check!</translation>
    </message>
    <message>
        <source>Arquivo Texto (*.txt *.TXT);;Todos (*.*)</source>
        <translation>Text File (*.txt *.TXT);;All (*.*)</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Atenção! Para CNPJ preencha com 14 digitos, para CPF preencha com 11 digitos.</source>
        <translation>Attention! Enter 14 digits for a CNPJ, 11 digits for a CPF.</translation>
    </message>
    <message>
        <source>Atenção! O dígito verificador do CNPJ/CPF não confere. Verifique o número informado.</source>
        <translation>Attention! The CNPJ/CPF check digit does not match. Check the number entered.</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.</source>
        <translation>Operation not allowed! There are closed closing periods after this one.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe a data inicial.</source>
        <translation>ATTENTION! Enter the start date.</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração anterior ao atual em aberto.</source>
        <translation>Operation not allowed! There are open closing periods before this one.</translation>
    </message>
    <message>
        <source>Já existem apurações Trimestrais, deseja apagá-las para gerar de forma anual para LALUR?</source>
        <translation>Quarterly closings exist; delete them to generate yearly for LALUR?</translation>
    </message>
    <message>
        <source>Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para LALUR?</source>
        <translation>A yearly closing exists; delete it to generate quarterly for LALUR?</translation>
    </message>
    <message>
        <source>Já existem apurações Trimestrais, deseja apagá-las para gerar de forma anual para LACS?</source>
        <translation>Quarterly closings exist; delete them to generate yearly for LACS?</translation>
    </message>
    <message>
        <source>Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para LACS??</source>
        <translation>A yearly closing exists; delete it to generate quarterly for LACS?</translation>
    </message>
    <message>
        <source>Já existem apurações Trimestrais, deseja apagá-las para gerar de forma anual para L210?</source>
        <translation>Quarterly closings exist; delete them to generate yearly for L210?</translation>
    </message>
    <message>
        <source>Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para L210?</source>
        <translation>A yearly closing exists; delete it to generate quarterly for L210?</translation>
    </message>
    <message>
        <source>A apuração ainda não foi gravada. Grave-a antes de anexar o termo.</source>
        <translation>The closing is not saved yet. Save it before attaching the term.</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao anexar o arquivo. Por favor verifique.</source>
        <translation>An error occurred attaching the file. Please check.</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao excluir o arquivo anexado. Por favor verifique.</source>
        <translation>An error occurred removing the attached file. Please check.</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Accounting Closing</translation>
    </message>
    <message>
        <source>Gerando arquivo </source>
        <translation>Generating file </translation>
    </message>
    <message>
        <source>Operação não permitida! Não existe apuração fechada no período informado.</source>
        <translation>Operation not allowed! There is no closed closing in the period.</translation>
    </message>
    <message>
        <source>Operação não permitida! Informar o caminho do arquivo ECD.</source>
        <translation>Operation not allowed! Enter the ECD file path.</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>Operation not allowed!</translation>
    </message>
    <message>
        <source>É necessário Informar o Termo de Verificação quando a Finalidade da Escrituração for Substituta.</source>
        <translation>The Verification Term is required when the bookkeeping purpose is Substitute.</translation>
    </message>
    <message>
        <source>Operação não permitida! A pasta do arquivo %1 não existe ou não pode ser gravada.</source>
        <translation>Operation not allowed! The folder of file %1 does not exist or cannot be written.</translation>
    </message>
    <message>
        <source>A Apuração Contábil precisa estar fechada para gerar o arquivo do SPED ECF!</source>
        <translation>The closing must be closed to generate the SPED ECF file!</translation>
    </message>
    <message>
        <source>É necessário informar o Caminho! Por favor, verifique!</source>
        <translation>The path is required! Please check!</translation>
    </message>
    <message>
        <source>É necessário escolher uma opção para o campo Retificadora! Por favor, verifique!</source>
        <translation>Choose an option for the Rectifying field! Please check!</translation>
    </message>
    <message>
        <source>Não foi encontrado o arquivo gerado para a transmissão do SPED ECD!</source>
        <translation>No generated file was found for the SPED ECD transmission!</translation>
    </message>
    <message>
        <source>Não foi encontrado o arquivo gerado para a transmissão do SPED ECF!</source>
        <translation>No generated file was found for the SPED ECF transmission!</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: a pasta não existe ou não pode ser gravada.</source>
        <translation>Could not write the file %1: the folder does not exist or cannot be written.</translation>
    </message>
    <message>
        <source>Arquivo Exportado com sucesso!</source>
        <translation>File exported successfully!</translation>
    </message>
    <message>
        <source>Apuração Contábil Detalhe</source>
        <translation>Accounting Closing Detail</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabilEmpresaConsolidada</name>
    <message>
        <source>Detalhes da Empresa Consolidada</source>
        <translation>Consolidated Company Details</translation>
    </message>
    <message>
        <source>Empresa não encontrada ou não é uma Empresa Matiz!</source>
        <translation>Company not found or not a head company!</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabilPlanoContasConsolidado</name>
    <message>
        <source>Detalhes - Plano de Contas Consolidado</source>
        <translation>Details - Consolidated Chart of Accounts</translation>
    </message>
    <message>
        <source>É necessário informar a Conta Contábil para o Mapeamento de Contas! </source>
        <translation>The account must be given for the account mapping! </translation>
    </message>
    <message>
        <source>A Empresa informada deverá ser diferente da Empresa da Apuração! Por favor, verifique! </source>
        <translation>The company given must differ from the closing&apos;s company! Please check! </translation>
    </message>
    <message>
        <source>Empresa não encontrada ou não é uma Empresa Matriz!</source>
        <translation>Company not found or not a head company!</translation>
    </message>
    <message>
        <source>Conta Contábil não encontrada!</source>
        <translation>Account not found!</translation>
    </message>
    <message>
        <source>Não é permitido informar Contas Sintéticas! Por favor, verifique!</source>
        <translation>Synthetic accounts are not allowed! Please check!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Empresa Participante</source>
        <translation>Participating Company</translation>
    </message>
    <message>
        <source>Contra Partida</source>
        <translation>Counter Account</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_MotivoLancamentoExtemporaneo</name>
    <message>
        <source>Motivo Lançamento Extemporaneo</source>
        <translation>Reason for the Late Entry</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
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
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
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
        <translation>Error replacing the file&apos;s totals, due to its size. </translation>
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
    <message>
        <source>É necessário informar o nome do Contador no Cadastro de Configuração do Exercício Contábil, para a Empresa%1!</source>
        <translation>The Accountant's name must be entered in the Fiscal Year Configuration, for Company%1!</translation>
    </message>
    <message>
        <source>É necessário informar o nome do Contador no Cadastro de Configuração do Exercício Contábil ou o período de configuração do exercício não é mesmo da geração do arquivo, para a Empresa%1!</source>
        <translation>The Accountant's name must be entered in the Fiscal Year Configuration, or the fiscal year configuration period is not the same as the file's, for Company%1!</translation>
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
    <name>norva::ecd::TF_ExportacaoECD_30</name>
    <message>
        <source>Escrituração Contábil Digital Versão 3.0</source>
        <translation>Digital Bookkeeping Version 3.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_40</name>
    <message>
        <source>Escrituração Contábil Digital Versão 4.0</source>
        <translation>Digital Bookkeeping Version 4.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_50</name>
    <message>
        <source>Escrituração Contábil Digital Versão 5.0</source>
        <translation>Digital Bookkeeping Version 5.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_60</name>
    <message>
        <source>Escrituração Contábil Digital Versão 6.0</source>
        <translation>Digital Bookkeeping Version 6.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_70</name>
    <message>
        <source>Escrituração Contábil Digital Versão 7.0</source>
        <translation>Digital Bookkeeping Version 7.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_80</name>
    <message>
        <source>Escrituração Contábil Digital Versão 8.0</source>
        <translation>Digital Bookkeeping Version 8.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_90</name>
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
        <source>01 - Banco Central </source>
        <translation>01 - Central Bank </translation>
    </message>
    <message>
        <source>02 - Superintendência de Seguros Privados - Susep</source>
        <translation>02 - Private Insurance Superintendence - Susep</translation>
    </message>
    <message>
        <source>03 - Comissão de Valores Mobiliários - CVM</source>
        <translation>03 - Securities Commission - CVM</translation>
    </message>
    <message>
        <source>04 -Agência Nacional de Transportes Terrestres - ANTT</source>
        <translation>04 -National Land Transport Agency - ANTT</translation>
    </message>
    <message>
        <source>Instituição Responsável Cadastro</source>
        <translation>Registering Institution</translation>
    </message>
    <message>
        <source>Indicador Descentralização</source>
        <translation>Decentralization Indicator</translation>
    </message>
    <message>
        <source>Escrituração da Matriz</source>
        <translation>Head Office Bookkeeping</translation>
    </message>
    <message>
        <source>Escrituração da Filial</source>
        <translation>Branch Bookkeeping</translation>
    </message>
    <message>
        <source>0 - Original</source>
        <translation>0 - Original</translation>
    </message>
    <message>
        <source>1 - Substituta com NIRE</source>
        <translation>1 - Substitute with NIRE</translation>
    </message>
    <message>
        <source>2 - Substituta sem NIRE</source>
        <translation>2 - Substitute without NIRE</translation>
    </message>
    <message>
        <source>3 - Substituta com troca de NIRE</source>
        <translation>3 - Substitute with NIRE change</translation>
    </message>
    <message>
        <source>Gerando arquivo %1...</source>
        <translation>Generating file %1...</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_exportacaoECD</name>
    <message>
        <source>Escrituração Contábil Digital</source>
        <translation>Digital Bookkeeping</translation>
    </message>
</context>
<context>
    <name>norva::ecf::EcfMessages</name>
    <message>
        <source>É necessário informar o Caminho! Por favor, verifique!</source>
        <translation>The path is required! Please check!</translation>
    </message>
    <message>
        <source>A Apuração Contábil %1 não existe.</source>
        <translation>Accounting closing %1 does not exist.</translation>
    </message>
    <message>
        <source>A Apuração Contábil %1 não é da empresa %2.</source>
        <translation>Accounting closing %1 does not belong to company %2.</translation>
    </message>
    <message>
        <source>O arquivo do SPED ECF da Apuração Contábil %1 já está sendo gerado em outra sessão.</source>
        <translation>The SPED ECF file of accounting closing %1 is already being generated in another session.</translation>
    </message>
    <message>
        <source>A Apuração Contábil %1 não tem data inicial e data final.</source>
        <translation>Accounting closing %1 has no start and end date.</translation>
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
    <message>
        <source>Ocorreu um erro ao gerar o arquivo do SPED ECF. Segue abaixo o erro retornado.</source>
        <translation>An error occurred while generating the SPED ECF file. The error returned follows.</translation>
    </message>
    <message>
        <source>A conta da Parte B %2 da Apuração Contábil %1 não tem o código da tabela padrão da Parte B, obrigatório no registro M010. Por favor, informe-o.</source>
        <translation>Part B account %2 of accounting closing %1 has no standard Part B table code, which record M010 requires. Please enter it.</translation>
    </message>
    <message>
        <source>Uma linha do e-Lalur da Apuração Contábil %1 tem lançamento na conta da Parte B %2, que não é conta do e-Lalur (IRPJ) dessa apuração. Por favor, verifique!</source>
        <translation>A line of the e-Lalur of accounting closing %1 has an entry on Part B account %2, which is not an e-Lalur (IRPJ) account of that closing. Please check!</translation>
    </message>
    <message>
        <source>Uma linha do e-Lacs da Apuração Contábil %1 tem lançamento na conta da Parte B %2, que não é conta do e-Lacs (CSLL) dessa apuração. Por favor, verifique!</source>
        <translation>A line of the e-Lacs of accounting closing %1 has an entry on Part B account %2, which is not an e-Lacs (CSLL) account of that closing. Please check!</translation>
    </message>
    <message>
        <source>A escrituração não tem lançamentos de encerramento do resultado no último dia dos trimestres %1. Os registros K355, K356 e L300 de cada trimestre trazem o resultado do próprio trimestre.</source>
        <translation>The ledger has no closing entries of the result on the last day of the quarters %1. Records K355, K356 and L300 of each quarter carry that quarter's own result.</translation>
    </message>
    <message>
        <source>A conta %1 tem saldo nos períodos %2 e não tem conta referencial em vigor: ela fica sem os registros J051, K156 e K356 e fora dos registros L100 e L300.</source>
        <translation>Account %1 has a balance in the periods %2 and no referential account in force: it gets no J051, K156 or K356 records and stays out of records L100 and L300.</translation>
        <source>0930 (nenhum signatário)</source>
        <translation>0930 (no signatory)</translation>
    </message>
    <message>
        <source>Faltam na Apuração Contábil %1 ou no cadastro da sua empresa os dados destes campos obrigatórios do SPED ECF (registro e campo): %2. Por favor, informe-os.</source>
        <translation>Accounting closing %1 or your company's register lacks the data of these required fields of the SPED ECF (record and field): %2. Please fill them in.</translation>
    </message>
</context>
<context>
    <name>norva::ecf::TF_ExportacaoECF_9</name>
    <message>
        <source>Exportação ECF</source>
        <translation>ECF Export</translation>
    </message>
    <message>
        <source>O arquivo do SPED ECF foi gerado com sucesso!</source>
        <translation>The SPED ECF file was generated successfully!</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Accounting Closing</translation>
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
    <name>norva::taxbooks::PartBEntryDetails</name>
    <message>
        <source>Detalhes Parte B - LALUR</source>
        <translation>Part B Details - LALUR</translation>
    </message>
    <message>
        <source>Detalhes Parte B - LACS</source>
        <translation>Part B Details - LACS</translation>
    </message>
    <message>
        <source>Código de Conta Inválido</source>
        <translation>Invalid Account Code</translation>
    </message>
    <message>
        <source>Obrigatório informar o valor!</source>
        <translation>The amount is required!</translation>
    </message>
    <message>
        <source>Obrigatório informar se é crédito ou débito!</source>
        <translation>State whether it is a credit or a debit!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::ProfitLineDetails</name>
    <message>
        <source>Detalhes Demonstração do Lucro Real</source>
        <translation>Real Profit Statement Details</translation>
    </message>
    <message>
        <source>Detalhes Demonstração da Base de Cálculo da CSLL</source>
        <translation>CSLL Tax Base Statement Details</translation>
    </message>
    <message>
        <source>M305 - Parte B</source>
        <translation>M305 - Part B</translation>
    </message>
    <message>
        <source>M355 - Parte B</source>
        <translation>M355 - Part B</translation>
    </message>
    <message>
        <source>M310 - Contas Contábeis</source>
        <translation>M310 - Ledger Accounts</translation>
    </message>
    <message>
        <source>M360 - Contas Contábeis</source>
        <translation>M360 - Ledger Accounts</translation>
    </message>
    <message>
        <source>M312 - Número de Lançamentos</source>
        <translation>M312 - Journal Entry Numbers</translation>
    </message>
    <message>
        <source>M362 - Número de Lançamentos</source>
        <translation>M362 - Journal Entry Numbers</translation>
    </message>
    <message>
        <source>Conta Parte B</source>
        <translation>Part B Account</translation>
    </message>
    <message>
        <source>Código Parte B</source>
        <translation>Part B Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Valor do Lançamento na Parte B</source>
        <translation>Part B Entry Amount</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Saldo Final</source>
        <translation>Closing Balance</translation>
    </message>
    <message>
        <source>Número do Lançamento Contábil</source>
        <translation>Journal Entry Number</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Deseja Excluir o Registro?</source>
        <translation>Delete the record?</translation>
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
<context>
    <name>CopyParametrizationDialog</name>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Pesquisar Apuração</source>
        <translation>Search Closing</translation>
    </message>
</context>
<context>
    <name>TF_Lalur_IdentificacaoConta_Detalhes</name>
    <message>
        <source>Código Conta no e-Lalur</source>
        <translation>Account Code in the e-Lalur</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Código Padrão da parte B</source>
        <translation>Part B Standard Code</translation>
    </message>
    <message>
        <source>Pesquisar Código Padrão da Parte B</source>
        <translation>Search Part B Standard Code</translation>
    </message>
    <message>
        <source>Data Limite para uso do Saldo da Conta</source>
        <translation>Deadline for Using the Account Balance</translation>
    </message>
    <message>
        <source>Saldo Inicial</source>
        <translation>Opening Balance</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Tipo Tributo</source>
        <translation>Tax Type</translation>
    </message>
    <message>
        <source>Imposto de Renda Pessoa Jurídica</source>
        <translation>Corporate Income Tax</translation>
    </message>
    <message>
        <source>Contribuição Social sobre o Lucro Líquido</source>
        <translation>Social Contribution on Net Profit</translation>
    </message>
</context>
<context>
    <name>TaxBooksPage</name>
    <message>
        <source>LALUR</source>
        <translation>LALUR</translation>
    </message>
    <message>
        <source>M010 - Identificação da Conta na parte B do e-Lalur</source>
        <translation>M010 - Identification of the Account in Part B of the e-Lalur</translation>
    </message>
    <message>
        <source>Adicionar Conta da Parte B</source>
        <translation>Add Part B Account</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modificar Conta da Parte B</source>
        <translation>Modify Part B Account</translation>
    </message>
    <message>
        <source>Modificar</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Excluir Conta da Parte B</source>
        <translation>Delete Part B Account</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>M300 - Demonstração do Lucro Real</source>
        <translation>M300 - Statement of Real Profit</translation>
    </message>
    <message>
        <source>1º Trimestre</source>
        <translation>1st Quarter</translation>
    </message>
    <message>
        <source>Modificar a linha</source>
        <translation>Modify the line</translation>
    </message>
    <message>
        <source>Copiar parametrização do M300, M310 e M312</source>
        <translation>Copy the parametrization of M300, M310 and M312</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>2º Trimestre</source>
        <translation>2nd Quarter</translation>
    </message>
    <message>
        <source>Copiar parametrização do M300 e Registros Filhos</source>
        <translation>Copy the parametrization of M300 and Child Records</translation>
    </message>
    <message>
        <source>3º Trimestre</source>
        <translation>3rd Quarter</translation>
    </message>
    <message>
        <source>4º Trimestre</source>
        <translation>4th Quarter</translation>
    </message>
    <message>
        <source>LACS</source>
        <translation>LACS</translation>
    </message>
    <message>
        <source>M010 - Identificação da Conta na Parte B do e-Lacs</source>
        <translation>M010 - Identification of the Account in Part B of the e-Lacs</translation>
    </message>
    <message>
        <source>M350 - Demonstração da Base de Cálculo da CSLL</source>
        <translation>M350 - Statement of the CSLL Tax Base</translation>
    </message>
    <message>
        <source> Copiar parametrização do M350 e Registros Filhos</source>
        <translation> Copy the parametrization of M350 and Child Records</translation>
    </message>
    <message>
        <source>Copiar parametrização do M350 e Registros Filhos</source>
        <translation>Copy the parametrization of M350 and Child Records</translation>
    </message>
    <message>
        <source>L210 - Informativo da Composição de Custos</source>
        <translation>L210 - Cost Composition Statement</translation>
    </message>
    <message>
        <source>Copiar parametrização do L210 e Registros Filhos</source>
        <translation>Copy the parametrization of L210 and Child Records</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::CopyParametrizationDialog</name>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copiar Parametrização</source>
        <translation>Copy Parametrization</translation>
    </message>
    <message>
        <source>Copiar parametrização do M300 e Registros Filhos</source>
        <translation>Copy the parametrization of M300 and Child Records</translation>
    </message>
    <message>
        <source>Copiar parametrização do M350 e Registros Filhos</source>
        <translation>Copy the parametrization of M350 and Child Records</translation>
    </message>
    <message>
        <source>Copiar parametrização do L210</source>
        <translation>Copy the parametrization of L210</translation>
    </message>
    <message>
        <source>%1o Trimestre</source>
        <translation>Quarter %1</translation>
    </message>
    <message>
        <source>Apuração não encontrada! Por favor, verifique.</source>
        <translation>Closing not found! Please check.</translation>
    </message>
    <message>
        <source>Apuração de Destino esta Fechada! Por favor, verifique.</source>
        <translation>The Destination Closing is Closed! Please check.</translation>
    </message>
    <message>
        <source>Por favor, informe a apuração de destino!</source>
        <translation>Please enter the destination closing!</translation>
    </message>
    <message>
        <source>Os períodos de apuração não podem ser iguais! Por favor, verifique.</source>
        <translation>The closing periods cannot be the same! Please check.</translation>
    </message>
    <message>
        <source>Já possui valores informados no periodo destino, deseja prosseguir?</source>
        <translation>The destination period already holds values, do you want to proceed?</translation>
    </message>
    <message>
        <source>Cópia efetuada com sucesso!</source>
        <translation>Copy completed successfully!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::PartBAccounts</name>
    <message>
        <source>Por favor, informe o Código Conta!</source>
        <translation>Please enter the Account Code!</translation>
    </message>
    <message>
        <source>Por favor, informe a Descrição!</source>
        <translation>Please enter the Description!</translation>
    </message>
    <message>
        <source>Por favor, informe a Data de Criação!</source>
        <translation>Please enter the Creation Date!</translation>
    </message>
    <message>
        <source>Por favor, informe o Código Padrão da Parte B!</source>
        <translation>Please enter the Part B Standard Code!</translation>
    </message>
    <message>
        <source>Por favor, informe o Saldo Inicial!</source>
        <translation>Please enter the Opening Balance!</translation>
    </message>
    <message>
        <source>Por favor, informe o Tipo!</source>
        <translation>Please enter the Type!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::TF_Lalur_IdentificacaoConta_Detalhes</name>
    <message>
        <source>Detalhes Identificação da Conta na parte B do e-Lalur e do e-Lacs</source>
        <translation>Details of the Account Identification in Part B of the e-Lalur and the e-Lacs</translation>
    </message>
    <message>
        <source>Para valores que aumentam o lucro real em períodos subsequentes</source>
        <translation>For amounts that increase real profit in later periods</translation>
    </message>
    <message>
        <source>Para prejuízos ou valores que reduzam o lucro real em períodos subsequentes.</source>
        <translation>For losses or amounts that reduce real profit in later periods.</translation>
    </message>
    <message>
        <source>Código não encontrado, por favor, verifique!</source>
        <translation>Code not found, please check!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::TaxBooksPage</name>
    <message>
        <source>Código Conta no e-Lalur</source>
        <translation>Account Code in the e-Lalur</translation>
    </message>
    <message>
        <source>Código Conta no e-Lacs</source>
        <translation>Account Code in the e-Lacs</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Código Parte B</source>
        <translation>Part B Code</translation>
    </message>
    <message>
        <source>Saldo Inicial</source>
        <translation>Opening Balance</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Anual</source>
        <translation>Yearly</translation>
    </message>
    <message>
        <source>1º Trimestre</source>
        <translation>1st Quarter</translation>
    </message>
    <message>
        <source>%1º Trimestre</source>
        <translation>Quarter %1</translation>
    </message>
</context>
</TS>
