<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ClosingConsolidationPage</name>
    <message>
        <source>Possui Escrituração Consolidada</source>
        <translation>Posee Escrituración Consolidada</translation>
    </message>
    <message>
        <source>Empresas Consolidadas</source>
        <translation>Empresas Consolidadas</translation>
    </message>
    <message>
        <source>Inserir Empresa Consolidada</source>
        <translation>Insertar Empresa Consolidada</translation>
    </message>
    <message>
        <source>Alterar Empresa Consolidada</source>
        <translation>Modificar Empresa Consolidada</translation>
    </message>
    <message>
        <source>Excluir Empresa Consolidada</source>
        <translation>Eliminar Empresa Consolidada</translation>
    </message>
    <message>
        <source>Plano de Contas Consolidado</source>
        <translation>Plan de Cuentas Consolidado</translation>
    </message>
    <message>
        <source>Alterar Plano de Contas</source>
        <translation>Modificar Plan de Cuentas</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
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
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Lançamentos Contabeis</source>
        <translation>Asientos Contables</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Itens do Lançamento</source>
        <translation>Partidas del Asiento</translation>
    </message>
</context>
<context>
    <name>ClosingQuestionnairePage</name>
    <message>
        <source>Optante pelo REFIS</source>
        <translation>Optante por el REFIS</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Optante pelo PAES</source>
        <translation>Optante por el PAES</translation>
    </message>
    <message>
        <source>Optante pela extinção do RTT</source>
        <translation>Optante por la extinción del RTT</translation>
    </message>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 15%</source>
        <translation>PJ sujeta a la alícuota de la CSLL del 15%</translation>
    </message>
    <message>
        <source>Administradora Fundos e Clubes Investimento</source>
        <translation>Administradora de fondos y clubes de inversión</translation>
    </message>
    <message>
        <source>Participações em Consórcios de Empresas</source>
        <translation>Participaciones en consorcios de empresas</translation>
    </message>
    <message>
        <source>Operações com o Exterior</source>
        <translation>Operaciones con el exterior</translation>
    </message>
    <message>
        <source>Participações no Exterior</source>
        <translation>Participaciones en el exterior</translation>
    </message>
    <message>
        <source>Ativos no Exterior</source>
        <translation>Activos en el exterior</translation>
    </message>
    <message>
        <source>Atividade Rural</source>
        <translation>Actividad rural</translation>
    </message>
    <message>
        <source>Doações a Campanhas Eleitorais</source>
        <translation>Donaciones a campañas electorales</translation>
    </message>
    <message>
        <source>PJ Comercial Exportadora</source>
        <translation>PJ comercial exportadora</translation>
    </message>
    <message>
        <source>Capacitação de Informática e Inclusão Digital</source>
        <translation>Capacitación en informática e inclusión digital</translation>
    </message>
    <message>
        <source>Pólo Industrial de Manaus e Amazônia Ocidental</source>
        <translation>Polo Industrial de Manaos y Amazonia Occidental</translation>
    </message>
    <message>
        <source>Zonas de Processamento de Exportação</source>
        <translation>Zonas de procesamiento de exportación</translation>
    </message>
    <message>
        <source>Operações com Pessoa Vinculada / Interposta Pessoa / País com Tributação</source>
        <translation>Operaciones con persona vinculada / persona interpuesta / país con tributación</translation>
    </message>
    <message>
        <source>PJ Enquadrada nos artigos 48 ou 49 da IN RFB no 1312/2012</source>
        <translation>PJ encuadrada en los artículos 48 o 49 de la IN RFB n.º 1312/2012</translation>
    </message>
    <message>
        <source>Indicativo da Existência de FINOR/FINAM/FUNRES</source>
        <translation>Indicativo de existencia de FINOR/FINAM/FUNRES</translation>
    </message>
    <message>
        <source>Isenção e Redução do Imposto para Lucro Presumido</source>
        <translation>Exención y reducción del impuesto para lucro presunto</translation>
    </message>
    <message>
        <source>Participação Avaliada pelo Método de Equivalência Patrimonial</source>
        <translation>Participación valuada por el método de la participación patrimonial</translation>
    </message>
    <message>
        <source>Recebimento do Exterior ou de Não Residentes</source>
        <translation>Cobros del exterior o de no residentes</translation>
    </message>
    <message>
        <source>PJ Efetuou Vendas a Empresa Comercial Exportadora com Fim Específico de Exportação</source>
        <translation>PJ efectuó ventas a empresa comercial exportadora con fin específico de exportación</translation>
    </message>
    <message>
        <source>Pagamento ao Exterior ou a Não Residentes</source>
        <translation>Pagos al exterior o a no residentes</translation>
    </message>
    <message>
        <source>Comércio Eletrônico e Tecnologia da Informação</source>
        <translation>Comercio electrónico y tecnología de la información</translation>
    </message>
    <message>
        <source>Royalties Recebidos do Brasil e do Exterior</source>
        <translation>Regalías recibidas de Brasil y del exterior</translation>
    </message>
    <message>
        <source>Royalties Pagos a Beneficiários do Brasil e do Exterior</source>
        <translation>Regalías pagadas a beneficiarios de Brasil y del exterior</translation>
    </message>
    <message>
        <source>Rendimentos Relativos a Serviços, Juros e Dividendos Recebidos do Brasil e do Exterior</source>
        <translation>Rendimientos por servicios, intereses y dividendos recibidos de Brasil y del exterior</translation>
    </message>
    <message>
        <source>Áreas de Livre Comércio</source>
        <translation>Áreas de libre comercio</translation>
    </message>
    <message>
        <source>Inovação Tecnológica e Desenvolvimento Tecnológico</source>
        <translation>Innovación tecnológica y desarrollo tecnológico</translation>
    </message>
    <message>
        <source>Existe diferenças entre a contabilidade societária e FCONT</source>
        <translation>Existen diferencias entre la contabilidad societaria y el FCONT</translation>
    </message>
    <message>
        <source>Existência de Lucro da Exploração</source>
        <translation>Existencia de lucro de la explotación</translation>
    </message>
    <message>
        <source>PJ Habilitada ao Repes, Recap, Padis, Reidi, Recine, Retid, Óleo Bunker, Reporto, RET II, RET PMCMV/PCVA, RET EEI, EBAS Imune, Repetro-Industrialização, Repetro e Repetro-Sped</source>
        <translation>PJ habilitada al Repes, Recap, Padis, Reidi, Recine, Retid, Óleo Bunker, Reporto, RET II, RET PMCMV/PCVA, RET EEI, EBAS Imune, Repetro-Industrialização, Repetro y Repetro-Sped</translation>
    </message>
    <message>
        <source>Regime Especial de Tributação para a Plataforma de Exportação de Serviços de Tecnologia da Informação (Repes)</source>
        <translation>Régimen Especial de Tributación para la Plataforma de Exportación de Servicios de Tecnología de la Información (Repes)</translation>
    </message>
    <message>
        <source>Regime Especial de Aquisição de Bens de Capital para Empresas Exportadoras (Recap)</source>
        <translation>Régimen Especial de Adquisición de Bienes de Capital para Empresas Exportadoras (Recap)</translation>
    </message>
    <message>
        <source>Programa de Apoio ao Desenvolvimento Tecnológico da Indústria de Semicondutores (Padis)</source>
        <translation>Programa de Apoyo al Desarrollo Tecnológico de la Industria de Semiconductores (Padis)</translation>
    </message>
    <message>
        <source>Regime Especial de Incentivos para o Desenvolvimento da Infraestrutura (Reidi)</source>
        <translation>Régimen Especial de Incentivos para el Desarrollo de la Infraestructura (Reidi)</translation>
    </message>
    <message>
        <source>Regime Especial de Tributação para Desenvolvimento da Atividade de Exibição Cinematográfica (Recine)</source>
        <translation>Régimen Especial de Tributación para el Desarrollo de la Actividad de Exhibición Cinematográfica (Recine)</translation>
    </message>
    <message>
        <source>Regime Especial Tributário para a Indústria de Defesa (Retid)</source>
        <translation>Régimen Especial Tributario para la Industria de Defensa (Retid)</translation>
    </message>
    <message>
        <source>Habilita para outros tipos de benefícios fiscais</source>
        <translation>Habilitada para otros tipos de beneficios fiscales</translation>
    </message>
</context>
<context>
    <name>PartBEntryDetails</name>
    <message>
        <source>Código Padrão da Parte B</source>
        <translation>Código Estándar de la Parte B</translation>
    </message>
    <message>
        <source>Saldo Inicial</source>
        <translation>Saldo Inicial</translation>
    </message>
    <message>
        <source>Lançamentos Já Realizados</source>
        <translation>Asientos Ya Realizados</translation>
    </message>
    <message>
        <source>Saldo Disponível</source>
        <translation>Saldo Disponible</translation>
    </message>
    <message>
        <source>Valor do Lançamento na Parte B</source>
        <translation>Valor del Asiento en la Parte B</translation>
    </message>
</context>
<context>
    <name>ProfitLineDetails</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Modificar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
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
        <translation>Nº Recibo de la ECF Anterior</translation>
    </message>
    <message>
        <source>Número do recibo de entrega da ECF retificada, ou da original antes da mudança de forma de tributação</source>
        <translation>Número del recibo de entrega de la ECF rectificada, o de la original antes del cambio de forma de tributación</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>  Apuração Consolidada por CNPJ</source>
        <translation>  Cierre Consolidado por CNPJ</translation>
    </message>
    <message>
        <source>CNPJ Matiz:</source>
        <translation>CNPJ Matriz:</translation>
    </message>
    <message>
        <source>Filiais:</source>
        <translation>Sucursales:</translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>Gerais</source>
        <translation>Generales</translation>
    </message>
    <message>
        <source>Forma Apuração Exercício</source>
        <translation>Forma de Cierre del Ejercicio</translation>
    </message>
    <message>
        <source>Anual</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Trimestral</source>
        <translation>Trimestral</translation>
    </message>
    <message>
        <source>Indicador de Situação Especial</source>
        <translation>Indicador de Situación Especial</translation>
    </message>
    <message>
        <source>Data Sit. Especial</source>
        <translation>Fecha Sit. Especial</translation>
    </message>
    <message>
        <source>Indicador do Início do Período</source>
        <translation>Indicador del Inicio del Período</translation>
    </message>
    <message>
        <source>Indicador do Tipo da ECD/ECF</source>
        <translation>Indicador del Tipo de la ECD/ECF</translation>
    </message>
    <message>
        <source>Código SCP</source>
        <translation>Código SCP</translation>
    </message>
    <message>
        <source>Qtd de SCP</source>
        <translation>Cant. de SCP</translation>
    </message>
    <message>
        <source>Forma Tributação</source>
        <translation>Forma de Tributación</translation>
    </message>
    <message>
        <source>Forma Tributação no Período (Detalhe)</source>
        <translation>Forma de Tributación en el Período (Detalle)</translation>
    </message>
    <message>
        <source>Qualificação da Pessoa Jurídica</source>
        <translation>Calificación de la Persona Jurídica</translation>
    </message>
    <message>
        <source>Forma de Apuração da Estimativa Mensal</source>
        <translation>Forma de Cálculo de la Estimación Mensual</translation>
    </message>
    <message>
        <source>Escrituração</source>
        <translation>Escrituración</translation>
    </message>
    <message>
        <source>Cód. Qualificação do Assinante</source>
        <translation>Cód. Calificación del Firmante</translation>
    </message>
    <message>
        <source>Método de Avaliação do Estoque Final</source>
        <translation>Método de Valuación del Inventario Final</translation>
    </message>
    <message>
        <source>Critério Reconhecimento das Receitas (Lucro Presumido)</source>
        <translation>Criterio de Reconocimiento de Ingresos (Lucro Presumido)</translation>
    </message>
    <message>
        <source>Patrimônio Remanescente em Caso de Cisão (%)</source>
        <translation>Patrimonio Remanente en Caso de Escisión (%)</translation>
    </message>
    <message>
        <source>Código Rastreamento Plano Contas Referencial </source>
        <translation>Código de Seguimiento del Plan de Cuentas Referencial </translation>
    </message>
    <message>
        <source>PJ em Geral - Lucro Real</source>
        <translation>PJ en General - Lucro Real</translation>
    </message>
    <message>
        <source>PJ em Geral - Lucro Presumido</source>
        <translation>PJ en General - Lucro Presumido</translation>
    </message>
    <message>
        <source>Financeiras - Lucro Real</source>
        <translation>Financieras - Lucro Real</translation>
    </message>
    <message>
        <source>Seguradoras - Lucro Real</source>
        <translation>Aseguradoras - Lucro Real</translation>
    </message>
    <message>
        <source>Imunes e Isentas em Geral</source>
        <translation>Inmunes y Exentas en General</translation>
    </message>
    <message>
        <source>Imunes e Isentas - Financeiras</source>
        <translation>Inmunes y Exentas - Financieras</translation>
    </message>
    <message>
        <source>Imunes e Isentas - Seguradoras</source>
        <translation>Inmunes y Exentas - Aseguradoras</translation>
    </message>
    <message>
        <source>Entidades Fechadas de Previdência Complementar</source>
        <translation>Entidades Cerradas de Previsión Complementaria</translation>
    </message>
    <message>
        <source>Partidos Políticos</source>
        <translation>Partidos Políticos</translation>
    </message>
    <message>
        <source>Financeiras - Lucro Presumido</source>
        <translation>Financieras - Lucro Presumido</translation>
    </message>
    <message>
        <source>Houve Mudança Plano de Contas</source>
        <translation>Hubo Cambio del Plan de Cuentas</translation>
    </message>
    <message>
        <source>Identificação dos Assinantes da Escrituração</source>
        <translation>Identificación de los Firmantes de la Escrituración</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>UF que expediu o CRC</source>
        <translation>UF que emitió el CRC</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Data de Validade do CRC do contador</source>
        <translation>Fecha de Validez del CRC del contador</translation>
    </message>
    <message>
        <source>Fone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation>Responsable Legal</translation>
    </message>
    <message>
        <source>Procurador / Diretor</source>
        <translation>Apoderado / Director</translation>
    </message>
    <message>
        <source>Consolidação</source>
        <translation>Consolidación</translation>
    </message>
    <message>
        <source>Lançamentos Extemporâneos</source>
        <translation>Asientos Extemporáneos</translation>
    </message>
    <message>
        <source>Questionário</source>
        <translation>Cuestionario</translation>
    </message>
    <message>
        <source>IRPJ e CSLL</source>
        <translation>IRPJ y CSLL</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Data Fechamento</source>
        <translation>Fecha de Cierre</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>ECD</source>
        <translation>ECD</translation>
    </message>
    <message>
        <source>Versão</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Finalidade Escrituração</source>
        <translation>Finalidad de la Escrituración</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Substituta</source>
        <translation>Sustituta</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Última Data Geração</source>
        <translation>Última Fecha de Generación</translation>
    </message>
    <message>
        <source>Gerar</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Hash da Escrituração Substituída</source>
        <translation>Hash de la Escrituración Sustituida</translation>
    </message>
    <message>
        <source>Termo de Verificação para Fins de Substituição</source>
        <translation>Término de Verificación para Fines de Sustitución</translation>
    </message>
    <message>
        <source>Anexar o termo de verificação</source>
        <translation>Adjuntar el término de verificación</translation>
    </message>
    <message>
        <source>Excluir o termo de verificação anexado</source>
        <translation>Eliminar el término de verificación adjunto</translation>
    </message>
    <message>
        <source>Motivo da Substituição</source>
        <translation>Motivo de la Sustitución</translation>
    </message>
    <message>
        <source>001 Mudanças de saldos das contas</source>
        <translation>001 Cambios de saldos de las cuentas</translation>
    </message>
    <message>
        <source>002 Alteração de assinatura</source>
        <translation>002 Cambio de firma</translation>
    </message>
    <message>
        <source>003 Alteração de demonstrações contábeis</source>
        <translation>003 Cambio de estados contables</translation>
    </message>
    <message>
        <source>004 Alteração da forma de escrituração contábil</source>
        <translation>004 Cambio de la forma de escrituración contable</translation>
    </message>
    <message>
        <source>005 Alteração do número do livro</source>
        <translation>005 Cambio del número del libro</translation>
    </message>
    <message>
        <source>099 Outros</source>
        <translation>099 Otros</translation>
    </message>
    <message>
        <source>Responsável pelo Termo</source>
        <translation>Responsable del Término</translation>
    </message>
    <message>
        <source>ECF</source>
        <translation>ECF</translation>
    </message>
    <message>
        <source>ECF Original</source>
        <translation>ECF Original</translation>
    </message>
    <message>
        <source>ECF Retificadora</source>
        <translation>ECF Rectificadora</translation>
    </message>
    <message>
        <source>ECF original com mudança de forma de tributação</source>
        <translation>ECF original con cambio de forma de tributación</translation>
    </message>
    <message>
        <source>Justificativa Diferênça ECF x ECD</source>
        <translation>Justificación Diferencia ECF x ECD</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoContabilEmpresaConsolidada</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Pesquisar Cliente</source>
        <translation>Buscar Cliente</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Participação</source>
        <translation>Participación</translation>
    </message>
    <message>
        <source>Consolidação</source>
        <translation>Consolidación</translation>
    </message>
</context>
<context>
    <name>TF_ApuracaoContabilPlanoContasConsolidado</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Mapeamento de Contas</source>
        <translation>Mapeo de Cuentas</translation>
    </message>
    <message>
        <source>Inserir item</source>
        <translation>Insertar ítem</translation>
    </message>
    <message>
        <source>Alterar item</source>
        <translation>Modificar ítem</translation>
    </message>
    <message>
        <source>Excluir item</source>
        <translation>Eliminar ítem</translation>
    </message>
    <message>
        <source>Valores Eliminados</source>
        <translation>Valores Eliminados</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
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
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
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
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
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
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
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
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ExportacaoECD_90</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Sucursal</translation>
    </message>
    <message>
        <source>Pesquisar filiais (F3)</source>
        <translation>Buscar sucursales (F3)</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Indicador Tipo ECD</source>
        <translation>Indicador Tipo ECD</translation>
    </message>
    <message>
        <source>0 - ECD de empresa não participante de SCP como sócio ostensivo.</source>
        <translation>0 - ECD de empresa no participante de SCP como socio ostensivo.</translation>
    </message>
    <message>
        <source>1 - ECD de empresa participante de SCP como sócio ostensivo.</source>
        <translation>1 - ECD de empresa participante de SCP como socio ostensivo.</translation>
    </message>
    <message>
        <source>2 - ECD da SCP</source>
        <translation>2 - ECD de la SCP</translation>
    </message>
    <message>
        <source>Código SCP</source>
        <translation>Código SCP</translation>
    </message>
    <message>
        <source>Finalidade da Escrituração</source>
        <translation>Finalidad de la Escrituración</translation>
    </message>
    <message>
        <source>0 - Original</source>
        <translation>0 - Original</translation>
    </message>
    <message>
        <source>1 - Substituta</source>
        <translation>1 - Sustituta</translation>
    </message>
    <message>
        <source>Hash da Escrituração Substituída</source>
        <translation>Hash de la Escrituración Sustituida</translation>
    </message>
    <message>
        <source>Natureza do Livro</source>
        <translation>Naturaleza del Libro</translation>
    </message>
    <message>
        <source>Diário Geral</source>
        <translation>Diario General</translation>
    </message>
    <message>
        <source>Razão</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Diário Auxiliar de Bancos</source>
        <translation>Diario Auxiliar de Bancos</translation>
    </message>
    <message>
        <source>Diário Auxiliar de Clientes</source>
        <translation>Diario Auxiliar de Clientes</translation>
    </message>
    <message>
        <source>Diário Auxiliar de Fornecedores</source>
        <translation>Diario Auxiliar de Proveedores</translation>
    </message>
    <message>
        <source>Registro de Entradas</source>
        <translation>Registro de Entradas</translation>
    </message>
    <message>
        <source>Registro de Saídas</source>
        <translation>Registro de Salidas</translation>
    </message>
    <message>
        <source>Registro de Apuração de ICMS</source>
        <translation>Registro de Liquidación de ICMS</translation>
    </message>
    <message>
        <source>Registro de Duplicatas</source>
        <translation>Registro de Duplicatas</translation>
    </message>
    <message>
        <source>Registro de Inventário</source>
        <translation>Registro de Inventario</translation>
    </message>
    <message>
        <source>Diário com Escrituração Resumida</source>
        <translation>Diario con Escrituración Resumida</translation>
    </message>
    <message>
        <source>Livro Balancete Diário</source>
        <translation>Libro Balance Diario</translation>
    </message>
    <message>
        <source>Salvar em</source>
        <translation>Guardar en</translation>
    </message>
    <message>
        <source>Escolher a pasta</source>
        <translation>Elegir la carpeta</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>Aguarde...</source>
        <translation>Espere...</translation>
    </message>
    <message>
        <source>Gerando arquivo...</source>
        <translation>Generando archivo...</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Mostrar el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar E-mail</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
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
        <translation>Exportar datos de la cuadrícula</translation>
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
        <translation>El archivo ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Extensão de arquivo não suportada!</source>
        <translation>¡Extensión de archivo no soportada!</translation>
    </message>
    <message>
        <source>Exportação do grid concluída.</source>
        <translation>Exportación de la cuadrícula concluida.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingConsolidationPage</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Participação</source>
        <translation>Participación</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Consolidação</source>
        <translation>Consolidación</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Descrição Conta</source>
        <translation>Descripción Cuenta</translation>
    </message>
    <message>
        <source>Mapeamento</source>
        <translation>Mapeo</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Eliminado</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>Empresa não encontrada ou não é uma Empresa Matriz!</source>
        <translation>¡Empresa no encontrada o no es una Empresa Matriz!</translation>
    </message>
    <message>
        <source>O Período de Consolidação deverá pertencer ao Período da Apuração! Por favor, verifique! </source>
        <translation>¡El Período de Consolidación deberá pertenecer al Período del Cierre! ¡Por favor, verifique! </translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingExtemporaneousPage</name>
    <message>
        <source>Operação não permitida! A apuração ainda não foi gravada. Grave-a antes de anexar lançamentos extemporâneos.</source>
        <translation>¡Operación no permitida! El cierre aún no fue grabado. Grábelo antes de adjuntar asientos extemporáneos.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Sequencia</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Filial</source>
        <translation>Sucursal</translation>
    </message>
    <message>
        <source>Objeto de Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>O. Analítica</source>
        <translation>O. Analítica</translation>
    </message>
    <message>
        <source>Código Analítico</source>
        <translation>Código Analítico</translation>
    </message>
    <message>
        <source>Atenção! É necessário preencher a Data Início e Data Fim da pesquisa. Por favor, verifique!</source>
        <translation>¡Atención! Es necesario completar la Fecha Inicio y la Fecha Fin de la búsqueda. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! Tem certeza que deseja excluir o registro selecionado?</source>
        <translation>¡Atención! ¿Está seguro de que desea eliminar el registro seleccionado?</translation>
    </message>
    <message>
        <source>Atenção! A Data Inicial deve ser menor que a Data Inicial da Apuração. Por favor, verifique!</source>
        <translation>¡Atención! La Fecha Inicial debe ser anterior a la Fecha Inicial del Cierre. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! A Data Final não pode ser menor que a Data Inicial. Por favor, verifique!</source>
        <translation>¡Atención! La Fecha Final no puede ser anterior a la Fecha Inicial. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Atenção! A Data Final deve ser menor que a Data Inicial da Apuração. Por favor, verifique!</source>
        <translation>¡Atención! La Fecha Final debe ser anterior a la Fecha Inicial del Cierre. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingFiles</name>
    <message>
        <source>Não foi possível ler o arquivo %1.</source>
        <translation>No fue posible leer el archivo %1.</translation>
    </message>
</context>
<context>
    <name>norva::closing::ClosingQuestionnairePage</name>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 9% ou 15% ou 20%</source>
        <translation>PJ sujeta a la alícuota de la CSLL del 9%, 15% o 20%</translation>
    </message>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 9% ou 17% ou 20%</source>
        <translation>PJ sujeta a la alícuota de la CSLL del 9%, 17% o 20%</translation>
    </message>
    <message>
        <source>PJ Sujeita à Alíquota da CSLL de 15%</source>
        <translation>PJ sujeta a la alícuota de la CSLL del 15%</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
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
        <translation>Cierre Contable</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Anual&quot; a forma de apuração da estivativa mensal deve ser informada!</source>
        <translation>¡Si la Forma de Apuración es &quot;Anual&quot;, se debe informar la forma de apuración de la estimación mensual!</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Trimestral&quot; a Forma de Apuração da Estivativa Mensal não deve ser informada!</source>
        <translation>¡Si la Forma de Apuración es &quot;Trimestral&quot;, la Forma de Apuración de la Estimación Mensual no debe informarse!</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Anual&quot;<byte value="xd"/>Forma de Tributação no Período diferente &quot;Real&quot; ou &quot;Real Estimativa&quot;<byte value="xd"/>Forma de Apuração da Estimativa Mensal deve ser &quot;Fora do Período&quot;!</source>
        <translation>Si la Forma de Apuración es &quot;Anual&quot;<byte value="xd"/>Forma de Tributación en el Período distinta de &quot;Real&quot; o &quot;Real Estimación&quot;<byte value="xd"/>¡La Forma de Apuración de la Estimación Mensual debe ser &quot;Fuera del Período&quot;!</translation>
    </message>
    <message>
        <source>Se Forma de Apuração igual &quot;Anual&quot;<byte value="xd"/>Forma de Tributação no Período igual &quot;Real&quot; ou &quot;Real Estimativa&quot;<byte value="xd"/>Forma de Apuração da Estimativa Mensal deve ser &quot;Fora do Período&quot; ou &quot;Receita Bruta&quot; ou &quot;Balanço ou Balancete&quot;!</source>
        <translation>Si la Forma de Apuración es &quot;Anual&quot;<byte value="xd"/>Forma de Tributación en el Período &quot;Real&quot; o &quot;Real Estimación&quot;<byte value="xd"/>¡La Forma de Apuración de la Estimación Mensual debe ser &quot;Fuera del Período&quot;, &quot;Ingreso Bruto&quot; o &quot;Balance o Balance de Comprobación&quot;!</translation>
    </message>
    <message>
        <source>Um dos assinantes deve ser o Responsável Legal pela Apuração</source>
        <translation>Uno de los firmantes debe ser el Responsable Legal de la Apuración</translation>
    </message>
    <message>
        <source>O assinante da escrituração que estiver qualificado como Contador deverá ter os dados do CRC preenchidos.</source>
        <translation>El firmante de la escrituración calificado como Contador debe tener completos los datos del CRC.</translation>
    </message>
    <message>
        <source>A qualificação do responsável pelo termo de verificação para fins de substituição da ECD não foi informado.</source>
        <translation>No se informó la calificación del responsable del término de verificación para la sustitución de la ECD.</translation>
    </message>
    <message>
        <source>O responsável pelo termo de verificação para fins de substituição da ECD deverá ter os dados do CRC preenchidos.</source>
        <translation>El responsable del término de verificación para la sustitución de la ECD debe tener completos los datos del CRC.</translation>
    </message>
    <message>
        <source>O Motivo Substituição da ECD deve ser prenchido para os casos de Finalidade Escrituração Substituta e versão 7.00 do Layout.</source>
        <translation>El Motivo de Sustitución de la ECD debe completarse para Finalidad de Escrituración Sustituta y versión 7.00 del Layout.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot;<byte value="xd"/>está valendo &apos;Sim&apos; e neste caso é necessário que ao menos um dos próximos campos da mesma aba esteja valendo &apos;Sim&apos; também!</source>
        <translation>El campo &quot;%1&quot;<byte value="xd"/>¡está en &apos;Sí&apos; y en ese caso al menos uno de los campos siguientes de la misma pestaña también debe estar en &apos;Sí&apos;!</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração anterior ao atual em aberto.</source>
        <translation>¡Operación no permitida! Existen períodos de apuración anteriores al actual abiertos.</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.</source>
        <translation>¡Operación no permitida! Existen períodos de apuración posteriores al actual ya cerrados.</translation>
    </message>
    <message>
        <source>Não é possível excluir o período de apuração contábil pois o mesmo se encontra fechado!</source>
        <translation>¡No es posible borrar el período de cierre contable porque está cerrado!</translation>
    </message>
    <message>
        <source>Data Situação Especial precisa ser maior que Data Inicial! Por favor, verifique!</source>
        <translation>¡La Fecha de Situación Especial debe ser mayor que la Fecha Inicial! ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabil</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Cierre Contable</translation>
    </message>
    <message>
        <source>Chave Apuração</source>
        <translation>Clave Cierre</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Usuário Apuração</source>
        <translation>Usuario Cierre</translation>
    </message>
    <message>
        <source>Data Fechamento</source>
        <translation>Fecha de Cierre</translation>
    </message>
    <message>
        <source>Usuário Fechamento</source>
        <translation>Usuario de Cierre</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabilDetalhe</name>
    <message>
        <source>Operação não permitida! A Apuração Contábil é do leiaute %1 da %2, que este módulo não gera. Nenhum arquivo foi gravado.</source>
        <translation>¡Operación no permitida! El Cierre Contable es del layout %1 de la %2, que este módulo no genera. No se grabó ningún archivo.</translation>
    </message>
    <message>
        <source>É necessário informar o Nº do Recibo da ECF anterior quando a Finalidade Escrituração não é &quot;ECF Original&quot;! Por favor, verifique!</source>
        <translation>¡Es necesario informar el Nº del Recibo de la ECF anterior cuando la Finalidad de la Escrituración no es &quot;ECF Original&quot;! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Arquivo Texto (*.txt *.TXT);;Todos (*.*)</source>
        <translation>Archivo de Texto (*.txt *.TXT);;Todos (*.*)</translation>
    </message>
    <message>
        <source>Reabrir</source>
        <translation>Reabrir</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Atenção! Para CNPJ preencha com 14 digitos, para CPF preencha com 11 digitos.</source>
        <translation>¡Atención! Para CNPJ complete con 14 dígitos, para CPF con 11 dígitos.</translation>
    </message>
    <message>
        <source>Atenção! O dígito verificador do CNPJ/CPF não confere. Verifique o número informado.</source>
        <translation>¡Atención! El dígito verificador del CNPJ/CPF no coincide. Verifique el número informado.</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração posterior ao atual já fechados.</source>
        <translation>¡Operación no permitida! Existen períodos de apuración posteriores al actual ya cerrados.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe a data inicial.</source>
        <translation>¡ATENCIÓN! Informe la fecha inicial.</translation>
    </message>
    <message>
        <source>Operação não permitida! Existem períodos de apuração anterior ao atual em aberto.</source>
        <translation>¡Operación no permitida! Existen períodos de apuración anteriores al actual abiertos.</translation>
    </message>
    <message>
        <source>Já existem apurações Trimestrais, deseja apagá-las para gerar de forma anual para LALUR?</source>
        <translation>Ya existen cierres Trimestrales, ¿desea borrarlos para generarlo de forma anual para LALUR?</translation>
    </message>
    <message>
        <source>Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para LALUR?</source>
        <translation>Ya existe un cierre Anual, ¿desea borrarlo para generarlo de forma trimestral para LALUR?</translation>
    </message>
    <message>
        <source>Já existem apurações Trimestrais, deseja apagá-las para gerar de forma anual para LACS?</source>
        <translation>Ya existen cierres Trimestrales, ¿desea borrarlos para generarlo de forma anual para LACS?</translation>
    </message>
    <message>
        <source>Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para LACS??</source>
        <translation>Ya existe un cierre Anual, ¿desea borrarlo para generarlo de forma trimestral para LACS?</translation>
    </message>
    <message>
        <source>Já existem apurações Trimestrais, deseja apagá-las para gerar de forma anual para L210?</source>
        <translation>Ya existen cierres Trimestrales, ¿desea borrarlos para generarlo de forma anual para L210?</translation>
    </message>
    <message>
        <source>Já existe apuração Anual, deseja apagá-la para gerar de forma trimestral para L210?</source>
        <translation>Ya existe un cierre Anual, ¿desea borrarlo para generarlo de forma trimestral para L210?</translation>
    </message>
    <message>
        <source>A apuração ainda não foi gravada. Grave-a antes de anexar o termo.</source>
        <translation>El cierre aún no fue grabado. Grábelo antes de adjuntar el término.</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao anexar o arquivo. Por favor verifique.</source>
        <translation>Ocurrió un error al adjuntar el archivo. Por favor verifique.</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao excluir o arquivo anexado. Por favor verifique.</source>
        <translation>Ocurrió un error al eliminar el archivo adjunto. Por favor verifique.</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Cierre Contable</translation>
    </message>
    <message>
        <source>Gerando arquivo </source>
        <translation>Generando archivo </translation>
    </message>
    <message>
        <source>Operação não permitida! Não existe apuração fechada no período informado.</source>
        <translation>¡Operación no permitida! No existe cierre cerrado en el período informado.</translation>
    </message>
    <message>
        <source>Operação não permitida! Informar o caminho do arquivo ECD.</source>
        <translation>¡Operación no permitida! Informe la ruta del archivo ECD.</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>¡Operación no permitida!</translation>
    </message>
    <message>
        <source>É necessário Informar o Termo de Verificação quando a Finalidade da Escrituração for Substituta.</source>
        <translation>Es necesario informar el Término de Verificación cuando la Finalidad de la Escrituración sea Sustituta.</translation>
    </message>
    <message>
        <source>Operação não permitida! A pasta do arquivo %1 não existe ou não pode ser gravada.</source>
        <translation>¡Operación no permitida! La carpeta del archivo %1 no existe o no se puede grabar.</translation>
    </message>
    <message>
        <source>A Apuração Contábil precisa estar fechada para gerar o arquivo do SPED ECF!</source>
        <translation>¡El Cierre Contable debe estar cerrado para generar el archivo del SPED ECF!</translation>
    </message>
    <message>
        <source>É necessário informar o Caminho! Por favor, verifique!</source>
        <translation>¡Es necesario informar la Ruta! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário escolher uma opção para o campo Retificadora! Por favor, verifique!</source>
        <translation>¡Es necesario elegir una opción para el campo Rectificadora! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não foi encontrado o arquivo gerado para a transmissão do SPED ECD!</source>
        <translation>¡No se encontró el archivo generado para la transmisión del SPED ECD!</translation>
    </message>
    <message>
        <source>Não foi encontrado o arquivo gerado para a transmissão do SPED ECF!</source>
        <translation>¡No se encontró el archivo generado para la transmisión del SPED ECF!</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: a pasta não existe ou não pode ser gravada.</source>
        <translation>No fue posible grabar el archivo %1: la carpeta no existe o no se puede grabar.</translation>
    </message>
    <message>
        <source>Arquivo Exportado com sucesso!</source>
        <translation>¡Archivo exportado con éxito!</translation>
    </message>
    <message>
        <source>Apuração Contábil Detalhe</source>
        <translation>Cierre Contable Detalle</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabilEmpresaConsolidada</name>
    <message>
        <source>Detalhes da Empresa Consolidada</source>
        <translation>Detalles de la Empresa Consolidada</translation>
    </message>
    <message>
        <source>Empresa não encontrada ou não é uma Empresa Matiz!</source>
        <translation>¡Empresa no encontrada o no es una Empresa Matriz!</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ApuracaoContabilPlanoContasConsolidado</name>
    <message>
        <source>Detalhes - Plano de Contas Consolidado</source>
        <translation>Detalles - Plan de Cuentas Consolidado</translation>
    </message>
    <message>
        <source>É necessário informar a Conta Contábil para o Mapeamento de Contas! </source>
        <translation>¡Es necesario informar la Cuenta Contable para el Mapeo de Cuentas! </translation>
    </message>
    <message>
        <source>A Empresa informada deverá ser diferente da Empresa da Apuração! Por favor, verifique! </source>
        <translation>¡La Empresa informada deberá ser diferente de la Empresa del Cierre! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Empresa não encontrada ou não é uma Empresa Matriz!</source>
        <translation>¡Empresa no encontrada o no es una Empresa Matriz!</translation>
    </message>
    <message>
        <source>Conta Contábil não encontrada!</source>
        <translation>¡Cuenta Contable no encontrada!</translation>
    </message>
    <message>
        <source>Não é permitido informar Contas Sintéticas! Por favor, verifique!</source>
        <translation>¡No está permitido informar Cuentas Sintéticas! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Empresa Participante</source>
        <translation>Empresa Participante</translation>
    </message>
    <message>
        <source>Contra Partida</source>
        <translation>Contrapartida</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_MotivoLancamentoExtemporaneo</name>
    <message>
        <source>Motivo Lançamento Extemporaneo</source>
        <translation>Motivo del Asiento Extemporáneo</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
</context>
<context>
    <name>norva::closing::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Total:,0</source>
        <translation>Total:,0</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>NORVA - Apuração Contábil</source>
        <translation>NORVA - Cierre Contable</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
</context>
<context>
    <name>norva::ecd::EcdMessages</name>
    <message>
        <source>Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior específica para o período!</source>
        <translation>Período no permitido en esta versión. ¡Para fechas hasta 31/12/2013 utilice la versión anterior específica para el período!</translation>
    </message>
    <message>
        <source>Filial (%1) não cadastrada para empresa informada!</source>
        <translation>¡Sucursal (%1) no registrada para la empresa informada!</translation>
    </message>
    <message>
        <source>A Data Final deverá ser maior que a Data Inicial!</source>
        <translation>¡La Fecha Final deberá ser mayor que la Fecha Inicial!</translation>
    </message>
    <message>
        <source>É necessário preencher o campo Ordem!</source>
        <translation>¡Es necesario completar el campo Orden!</translation>
    </message>
    <message>
        <source>É necessário informar o Caminho onde o Arquivo será gerado!</source>
        <translation>¡Es necesario informar la Ruta donde se generará el Archivo!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Natureza do Livro!</source>
        <translation>¡Es necesario seleccionar la Naturaleza del Libro!</translation>
    </message>
    <message>
        <source>Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.</source>
        <translation>Ocurrió un error al intentar generar el archivo ECD. A continuación, el error devuelto.</translation>
    </message>
    <message>
        <source>O número de ordem do livro deve ser maior que zero!</source>
        <translation>¡El número de orden del libro debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>O arquivo com as palavras a substituir está em &quot;%1&quot;.</source>
        <translation>El archivo con las palabras a sustituir está en &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Causa: %1</source>
        <translation>Causa: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>A apuração contábil %1 não está cadastrada.</source>
        <translation>El cierre contable %1 no está registrado.</translation>
    </message>
    <message>
        <source>Não há apuração contábil da empresa para o período informado.</source>
        <translation>No hay cierre contable de la empresa para el período informado.</translation>
    </message>
    <message>
        <source>Há mais de uma apuração contábil da empresa para o período informado.</source>
        <translation>Hay más de un cierre contable de la empresa para el período informado.</translation>
    </message>
    <message>
        <source>A ECD desta apuração contábil já está sendo gerada em outra sessão. Aguarde o término e gere novamente.</source>
        <translation>La ECD de este cierre contable ya se está generando en otra sesión. Espere a que termine y genere nuevamente.</translation>
    </message>
    <message>
        <source>Erro ao Substituir totalizadores do arquivo, devido ao tamanho do mesmo. </source>
        <translation>Error al Sustituir los totalizadores del archivo, debido a su tamaño. </translation>
    </message>
    <message>
        <source>Substitua manualmente as palavras %1  por %2</source>
        <translation>Sustituya manualmente las palabras %1  por %2</translation>
    </message>
    <message>
        <source>%1 por %2</source>
        <translation>%1 por %2</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible crear el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível fechar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible cerrar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n barra(s) vertical(is) (&quot;|&quot;) dentro de textos gravada(s) como &quot;/&quot;, pois a barra separa os campos do arquivo.</source>
        <translation>
            <numerusform>%n barra vertical (&quot;|&quot;) dentro de textos grabada como &quot;/&quot;, pues la barra separa los campos del archivo.</numerusform>
            <numerusform>%n barras verticales (&quot;|&quot;) dentro de textos grabadas como &quot;/&quot;, pues la barra separa los campos del archivo.</numerusform>
        </translation>
    </message>
    <message>
        <source>Atenção: partidas de %1 estão em %2 que o arquivo não inclui (inativas ou sem a conta superior no plano de contas).</source>
        <translation>Atención: partidas de %1 están en %2 que el archivo no incluye (inactivas o sin la cuenta superior en el plan de cuentas).</translation>
    </message>
    <message numerus="yes">
        <source>%n lançamento(s)</source>
        <translation>
            <numerusform>%n asiento</numerusform>
            <numerusform>%n asientos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conta(s)</source>
        <translation>
            <numerusform>%n cuenta</numerusform>
            <numerusform>%n cuentas</numerusform>
        </translation>
    </message>
    <message>
        <source>O valor desses lançamentos no I200 não é a soma das suas partidas no I250 e os débitos e créditos dos meses não fecham. Corrija o plano de contas e gere o arquivo novamente.</source>
        <translation>El valor de esos asientos en el I200 no es la suma de sus partidas en el I250 y los débitos y créditos de los meses no cuadran. Corrija el plan de cuentas y genere el archivo nuevamente.</translation>
    </message>
    <message>
        <source>Lançamento %1 de %2, conta %3</source>
        <translation>Asiento %1 del %2, cuenta %3</translation>
    </message>
    <message numerus="yes">
        <source>E mais %n ocorrência(s) não listada(s).</source>
        <translation>
            <numerusform>Y %n ocurrencia más no listada.</numerusform>
            <numerusform>Y %n ocurrencias más no listadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>É necessário informar o nome do Contador no Cadastro de Configuração do Exercício Contábil, para a Empresa%1!</source>
        <translation>¡Es necesario informar el nombre del Contador en el Registro de Configuración del Ejercicio Contable, para la Empresa%1!</translation>
    </message>
    <message>
        <source>É necessário informar o nome do Contador no Cadastro de Configuração do Exercício Contábil ou o período de configuração do exercício não é mesmo da geração do arquivo, para a Empresa%1!</source>
        <translation>¡Es necesario informar el nombre del Contador en el Registro de Configuración del Ejercicio Contable o el período de configuración del ejercicio no es el mismo de la generación del archivo, para la Empresa%1!</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECDProgress</name>
    <message>
        <source>Bloco %1: %2 registros</source>
        <translation>Bloque %1: %2 registros</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_30</name>
    <message>
        <source>Escrituração Contábil Digital Versão 3.0</source>
        <translation>Escrituración Contable Digital Versión 3.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_40</name>
    <message>
        <source>Escrituração Contábil Digital Versão 4.0</source>
        <translation>Escrituración Contable Digital Versión 4.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_50</name>
    <message>
        <source>Escrituração Contábil Digital Versão 5.0</source>
        <translation>Escrituración Contable Digital Versión 5.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_60</name>
    <message>
        <source>Escrituração Contábil Digital Versão 6.0</source>
        <translation>Escrituración Contable Digital Versión 6.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_70</name>
    <message>
        <source>Escrituração Contábil Digital Versão 7.0</source>
        <translation>Escrituración Contable Digital Versión 7.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_80</name>
    <message>
        <source>Escrituração Contábil Digital Versão 8.0</source>
        <translation>Escrituración Contable Digital Versión 8.0</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_90</name>
    <message>
        <source>Salvar em</source>
        <translation>Guardar en</translation>
    </message>
    <message>
        <source>Escrituração Contábil Digital Versão 9.0 - Nova Versão</source>
        <translation>Escrituración Contable Digital Versión 9.0 - Nueva Versión</translation>
    </message>
    <message>
        <source>&amp;Gerar Arquivo</source>
        <translation>&amp;Generar Archivo</translation>
    </message>
    <message>
        <source>Gerar Arquivo</source>
        <translation>Generar Archivo</translation>
    </message>
    <message>
        <source>Processamento Concluído!</source>
        <translation>¡Procesamiento Concluido!</translation>
    </message>
    <message numerus="yes">
        <source>%n caractere(s) sem representação no arquivo (Windows-1252) gravado(s) como a letra ou o sinal mais próximo.</source>
        <translation>
            <numerusform>%n carácter sin representación en el archivo (Windows-1252) grabado como la letra o el signo más próximo.</numerusform>
            <numerusform>%n caracteres sin representación en el archivo (Windows-1252) grabados como la letra o el signo más próximo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n caractere(s) sem representação no arquivo (Windows-1252) gravado(s) como &quot;?&quot;.</source>
        <translation>
            <numerusform>%n carácter sin representación en el archivo (Windows-1252) grabado como &quot;?&quot;.</numerusform>
            <numerusform>%n caracteres sin representación en el archivo (Windows-1252) grabados como &quot;?&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>01 - Banco Central </source>
        <translation>01 - Banco Central </translation>
    </message>
    <message>
        <source>02 - Superintendência de Seguros Privados - Susep</source>
        <translation>02 - Superintendencia de Seguros Privados - Susep</translation>
    </message>
    <message>
        <source>03 - Comissão de Valores Mobiliários - CVM</source>
        <translation>03 - Comisión de Valores Mobiliarios - CVM</translation>
    </message>
    <message>
        <source>04 -Agência Nacional de Transportes Terrestres - ANTT</source>
        <translation>04 -Agencia Nacional de Transportes Terrestres - ANTT</translation>
    </message>
    <message>
        <source>Instituição Responsável Cadastro</source>
        <translation>Institución Responsable del Registro</translation>
    </message>
    <message>
        <source>Indicador Descentralização</source>
        <translation>Indicador de Descentralización</translation>
    </message>
    <message>
        <source>Escrituração da Matriz</source>
        <translation>Escrituración de la Matriz</translation>
    </message>
    <message>
        <source>Escrituração da Filial</source>
        <translation>Escrituración de la Sucursal</translation>
    </message>
    <message>
        <source>0 - Original</source>
        <translation>0 - Original</translation>
    </message>
    <message>
        <source>1 - Substituta com NIRE</source>
        <translation>1 - Sustituta con NIRE</translation>
    </message>
    <message>
        <source>2 - Substituta sem NIRE</source>
        <translation>2 - Sustituta sin NIRE</translation>
    </message>
    <message>
        <source>3 - Substituta com troca de NIRE</source>
        <translation>3 - Sustituta con cambio de NIRE</translation>
    </message>
    <message>
        <source>Gerando arquivo %1...</source>
        <translation>Generando archivo %1...</translation>
    </message>
</context>
<context>
    <name>norva::ecd::TF_exportacaoECD</name>
    <message>
        <source>Escrituração Contábil Digital</source>
        <translation>Escrituración Contable Digital</translation>
    </message>
</context>
<context>
    <name>norva::ecf::EcfMessages</name>
    <message>
        <source>É necessário informar o Caminho! Por favor, verifique!</source>
        <translation>¡Es necesario informar la Ruta! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A Apuração Contábil %1 não existe.</source>
        <translation>El Cierre Contable %1 no existe.</translation>
    </message>
    <message>
        <source>A Apuração Contábil %1 não é da empresa %2.</source>
        <translation>El Cierre Contable %1 no es de la empresa %2.</translation>
    </message>
    <message>
        <source>O arquivo do SPED ECF da Apuração Contábil %1 já está sendo gerado em outra sessão.</source>
        <translation>El archivo del SPED ECF del Cierre Contable %1 ya se está generando en otra sesión.</translation>
    </message>
    <message>
        <source>A Apuração Contábil %1 não tem data inicial e data final.</source>
        <translation>El Cierre Contable %1 no tiene fecha inicial y fecha final.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible crear el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível fechar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible cerrar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Ocorreu um erro ao gerar o arquivo do SPED ECF. Segue abaixo o erro retornado.</source>
        <translation>Ocurrió un error al generar el archivo del SPED ECF. A continuación el error devuelto.</translation>
    </message>
    <message>
        <source>A conta da Parte B %2 da Apuração Contábil %1 não tem o código da tabela padrão da Parte B, obrigatório no registro M010. Por favor, informe-o.</source>
        <translation>La cuenta de la Parte B %2 del Cierre Contable %1 no tiene el código de la tabla estándar de la Parte B, obligatorio en el registro M010. Por favor, infórmelo.</translation>
    </message>
    <message>
        <source>Uma linha do e-Lalur da Apuração Contábil %1 tem lançamento na conta da Parte B %2, que não é conta do e-Lalur (IRPJ) dessa apuração. Por favor, verifique!</source>
        <translation>Una línea del e-Lalur del Cierre Contable %1 tiene un asiento en la cuenta de la Parte B %2, que no es cuenta del e-Lalur (IRPJ) de ese cierre. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Uma linha do e-Lacs da Apuração Contábil %1 tem lançamento na conta da Parte B %2, que não é conta do e-Lacs (CSLL) dessa apuração. Por favor, verifique!</source>
        <translation>Una línea del e-Lacs del Cierre Contable %1 tiene un asiento en la cuenta de la Parte B %2, que no es cuenta del e-Lacs (CSLL) de ese cierre. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A escrituração não tem lançamentos de encerramento do resultado no último dia dos trimestres %1. Os registros K355, K356 e L300 de cada trimestre trazem o resultado do próprio trimestre.</source>
        <translation>La contabilidad no tiene asientos de cierre del resultado en el último día de los trimestres %1. Los registros K355, K356 y L300 de cada trimestre traen el resultado del propio trimestre.</translation>
    </message>
    <message>
        <source>A conta %1 tem saldo nos períodos %2 e não tem conta referencial em vigor: ela fica sem os registros J051, K156 e K356 e fora dos registros L100 e L300.</source>
        <translation>La cuenta %1 tiene saldo en los períodos %2 y no tiene cuenta referencial vigente: queda sin los registros J051, K156 y K356 y fuera de los registros L100 y L300.</translation>
        <source>0930 (nenhum signatário)</source>
        <translation>0930 (ningún firmante)</translation>
    </message>
    <message>
        <source>Faltam na Apuração Contábil %1 ou no cadastro da sua empresa os dados destes campos obrigatórios do SPED ECF (registro e campo): %2. Por favor, informe-os.</source>
        <translation>Faltan en el Cierre Contable %1 o en el registro de su empresa los datos de estos campos obligatorios del SPED ECF (registro y campo): %2. Por favor, infórmelos.</translation>
    </message>
</context>
<context>
    <name>norva::ecf::TF_ExportacaoECF_9</name>
    <message>
        <source>Exportação ECF</source>
        <translation>Exportación ECF</translation>
    </message>
    <message>
        <source>O arquivo do SPED ECF foi gerado com sucesso!</source>
        <translation>¡El archivo del SPED ECF se generó con éxito!</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Cierre Contable</translation>
    </message>
</context>
<context>
    <name>norva::forms::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>norva::forms::TF_Mensagem</name>
    <message>
        <source>Gerando arquivo </source>
        <translation>Generando archivo </translation>
    </message>
</context>
<context>
    <name>norva::host::ModuleLibrary</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la computadora local.</translation>
    </message>
</context>
<context>
    <name>norva::report::ReportPrinter</name>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada. O relatório foi gravado em:
%1</source>
        <translation>No hay ninguna impresora instalada. El informe fue grabado en:
%1</translation>
    </message>
</context>
<context>
    <name>norva::report::ReportRenderer</name>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Pág.: %1</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>No fue posible iniciar la impresión del informe.</translation>
    </message>
    <message>
        <source>Não foi possível concluir a impressão do relatório.</source>
        <translation>No fue posible concluir la impresión del informe.</translation>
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
        <translation>Se perdió la conexión con la base de datos. Cierre el sistema y vuelva a entrar.</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::PartBEntryDetails</name>
    <message>
        <source>Detalhes Parte B - LALUR</source>
        <translation>Detalles Parte B - LALUR</translation>
    </message>
    <message>
        <source>Detalhes Parte B - LACS</source>
        <translation>Detalles Parte B - LACS</translation>
    </message>
    <message>
        <source>Código de Conta Inválido</source>
        <translation>Código de Cuenta Inválido</translation>
    </message>
    <message>
        <source>Obrigatório informar o valor!</source>
        <translation>¡Es obligatorio informar el valor!</translation>
    </message>
    <message>
        <source>Obrigatório informar se é crédito ou débito!</source>
        <translation>¡Es obligatorio informar si es crédito o débito!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::ProfitLineDetails</name>
    <message>
        <source>Detalhes Demonstração do Lucro Real</source>
        <translation>Detalles Demostración del Lucro Real</translation>
    </message>
    <message>
        <source>Detalhes Demonstração da Base de Cálculo da CSLL</source>
        <translation>Detalles Demostración de la Base de Cálculo de la CSLL</translation>
    </message>
    <message>
        <source>M305 - Parte B</source>
        <translation>M305 - Parte B</translation>
    </message>
    <message>
        <source>M355 - Parte B</source>
        <translation>M355 - Parte B</translation>
    </message>
    <message>
        <source>M310 - Contas Contábeis</source>
        <translation>M310 - Cuentas Contables</translation>
    </message>
    <message>
        <source>M360 - Contas Contábeis</source>
        <translation>M360 - Cuentas Contables</translation>
    </message>
    <message>
        <source>M312 - Número de Lançamentos</source>
        <translation>M312 - Número de Asientos</translation>
    </message>
    <message>
        <source>M362 - Número de Lançamentos</source>
        <translation>M362 - Número de Asientos</translation>
    </message>
    <message>
        <source>Conta Parte B</source>
        <translation>Cuenta Parte B</translation>
    </message>
    <message>
        <source>Código Parte B</source>
        <translation>Código Parte B</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Valor do Lançamento na Parte B</source>
        <translation>Valor del Asiento en la Parte B</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Saldo Final</source>
        <translation>Saldo Final</translation>
    </message>
    <message>
        <source>Número do Lançamento Contábil</source>
        <translation>Número del Asiento Contable</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Complemento</source>
        <translation>Complemento</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Deseja Excluir o Registro?</source>
        <translation>¿Desea Eliminar el Registro?</translation>
    </message>
</context>
<context>
    <name>norva::ui::Guard</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>norva::ui::MessageBox</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>norva::ui::TypedInput</name>
    <message>
        <source>Valor inválido: %1</source>
        <translation>Valor inválido: %1</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <translation>Fecha inválida: %1</translation>
    </message>
</context>
<context>
    <name>CopyParametrizationDialog</name>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Apuração</source>
        <translation>Apuración</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Pesquisar Apuração</source>
        <translation>Buscar Apuración</translation>
    </message>
</context>
<context>
    <name>TF_Lalur_IdentificacaoConta_Detalhes</name>
    <message>
        <source>Código Conta no e-Lalur</source>
        <translation>Código Cuenta en el e-Lalur</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Código Padrão da parte B</source>
        <translation>Código Estándar de la parte B</translation>
    </message>
    <message>
        <source>Pesquisar Código Padrão da Parte B</source>
        <translation>Buscar Código Estándar de la Parte B</translation>
    </message>
    <message>
        <source>Data Limite para uso do Saldo da Conta</source>
        <translation>Fecha Límite para uso del Saldo de la Cuenta</translation>
    </message>
    <message>
        <source>Saldo Inicial</source>
        <translation>Saldo Inicial</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Tipo Tributo</source>
        <translation>Tipo Tributo</translation>
    </message>
    <message>
        <source>Imposto de Renda Pessoa Jurídica</source>
        <translation>Impuesto sobre la Renta de Personas Jurídicas</translation>
    </message>
    <message>
        <source>Contribuição Social sobre o Lucro Líquido</source>
        <translation>Contribución Social sobre el Beneficio Neto</translation>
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
        <translation>M010 - Identificación de la Cuenta en la parte B del e-Lalur</translation>
    </message>
    <message>
        <source>Adicionar Conta da Parte B</source>
        <translation>Agregar Cuenta de la Parte B</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Modificar Conta da Parte B</source>
        <translation>Modificar Cuenta de la Parte B</translation>
    </message>
    <message>
        <source>Modificar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Excluir Conta da Parte B</source>
        <translation>Eliminar Cuenta de la Parte B</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>M300 - Demonstração do Lucro Real</source>
        <translation>M300 - Demostración del Lucro Real</translation>
    </message>
    <message>
        <source>1º Trimestre</source>
        <translation>1º Trimestre</translation>
    </message>
    <message>
        <source>Modificar a linha</source>
        <translation>Modificar la línea</translation>
    </message>
    <message>
        <source>Copiar parametrização do M300, M310 e M312</source>
        <translation>Copiar parametrización del M300, M310 y M312</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>2º Trimestre</source>
        <translation>2º Trimestre</translation>
    </message>
    <message>
        <source>Copiar parametrização do M300 e Registros Filhos</source>
        <translation>Copiar parametrización del M300 y Registros Hijos</translation>
    </message>
    <message>
        <source>3º Trimestre</source>
        <translation>3º Trimestre</translation>
    </message>
    <message>
        <source>4º Trimestre</source>
        <translation>4º Trimestre</translation>
    </message>
    <message>
        <source>LACS</source>
        <translation>LACS</translation>
    </message>
    <message>
        <source>M010 - Identificação da Conta na Parte B do e-Lacs</source>
        <translation>M010 - Identificación de la Cuenta en la Parte B del e-Lacs</translation>
    </message>
    <message>
        <source>M350 - Demonstração da Base de Cálculo da CSLL</source>
        <translation>M350 - Demostración de la Base de Cálculo de la CSLL</translation>
    </message>
    <message>
        <source> Copiar parametrização do M350 e Registros Filhos</source>
        <translation> Copiar parametrización del M350 y Registros Hijos</translation>
    </message>
    <message>
        <source>Copiar parametrização do M350 e Registros Filhos</source>
        <translation>Copiar parametrización del M350 y Registros Hijos</translation>
    </message>
    <message>
        <source>L210 - Informativo da Composição de Custos</source>
        <translation>L210 - Informativo de la Composición de Costos</translation>
    </message>
    <message>
        <source>Copiar parametrização do L210 e Registros Filhos</source>
        <translation>Copiar parametrización del L210 y Registros Hijos</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::CopyParametrizationDialog</name>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copiar Parametrização</source>
        <translation>Copiar Parametrización</translation>
    </message>
    <message>
        <source>Copiar parametrização do M300 e Registros Filhos</source>
        <translation>Copiar parametrización del M300 y Registros Hijos</translation>
    </message>
    <message>
        <source>Copiar parametrização do M350 e Registros Filhos</source>
        <translation>Copiar parametrización del M350 y Registros Hijos</translation>
    </message>
    <message>
        <source>Copiar parametrização do L210</source>
        <translation>Copiar parametrización del L210</translation>
    </message>
    <message>
        <source>%1o Trimestre</source>
        <translation>%1º Trimestre</translation>
    </message>
    <message>
        <source>Apuração não encontrada! Por favor, verifique.</source>
        <translation>¡Apuración no encontrada! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Apuração de Destino esta Fechada! Por favor, verifique.</source>
        <translation>¡La Apuración de Destino está Cerrada! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Por favor, informe a apuração de destino!</source>
        <translation>¡Por favor, informe la apuración de destino!</translation>
    </message>
    <message>
        <source>Os períodos de apuração não podem ser iguais! Por favor, verifique.</source>
        <translation>¡Los períodos de apuración no pueden ser iguales! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Já possui valores informados no periodo destino, deseja prosseguir?</source>
        <translation>Ya existen valores informados en el período destino, ¿desea continuar?</translation>
    </message>
    <message>
        <source>Cópia efetuada com sucesso!</source>
        <translation>¡Copia efectuada con éxito!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::PartBAccounts</name>
    <message>
        <source>Por favor, informe o Código Conta!</source>
        <translation>¡Por favor, informe el Código Cuenta!</translation>
    </message>
    <message>
        <source>Por favor, informe a Descrição!</source>
        <translation>¡Por favor, informe la Descripción!</translation>
    </message>
    <message>
        <source>Por favor, informe a Data de Criação!</source>
        <translation>¡Por favor, informe la Fecha de Creación!</translation>
    </message>
    <message>
        <source>Por favor, informe o Código Padrão da Parte B!</source>
        <translation>¡Por favor, informe el Código Estándar de la Parte B!</translation>
    </message>
    <message>
        <source>Por favor, informe o Saldo Inicial!</source>
        <translation>¡Por favor, informe el Saldo Inicial!</translation>
    </message>
    <message>
        <source>Por favor, informe o Tipo!</source>
        <translation>¡Por favor, informe el Tipo!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::TF_Lalur_IdentificacaoConta_Detalhes</name>
    <message>
        <source>Detalhes Identificação da Conta na parte B do e-Lalur e do e-Lacs</source>
        <translation>Detalles Identificación de la Cuenta en la parte B del e-Lalur y del e-Lacs</translation>
    </message>
    <message>
        <source>Para valores que aumentam o lucro real em períodos subsequentes</source>
        <translation>Para valores que aumentan el lucro real en períodos subsiguientes</translation>
    </message>
    <message>
        <source>Para prejuízos ou valores que reduzam o lucro real em períodos subsequentes.</source>
        <translation>Para pérdidas o valores que reduzcan el lucro real en períodos subsiguientes.</translation>
    </message>
    <message>
        <source>Código não encontrado, por favor, verifique!</source>
        <translation>¡Código no encontrado, por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>norva::taxbooks::TaxBooksPage</name>
    <message>
        <source>Código Conta no e-Lalur</source>
        <translation>Código Cuenta en el e-Lalur</translation>
    </message>
    <message>
        <source>Código Conta no e-Lacs</source>
        <translation>Código Cuenta en el e-Lacs</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Código Parte B</source>
        <translation>Código Parte B</translation>
    </message>
    <message>
        <source>Saldo Inicial</source>
        <translation>Saldo Inicial</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Anual</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>1º Trimestre</source>
        <translation>1º Trimestre</translation>
    </message>
    <message>
        <source>%1º Trimestre</source>
        <translation>%1º Trimestre</translation>
    </message>
</context>
</TS>
