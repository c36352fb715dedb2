<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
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
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="vanished">Inconsistencias Contables</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="vanished">Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="vanished">&amp;Imprime</translation>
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
    <name>norva::closing::TF_ApuracaoContabil</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>CNPJ/CPF</source>
        <translation>CNPJ/CPF</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Apuração Contábil</source>
        <translation>Cierre Contable</translation>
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
    <name>norva::ecd::TF_ExportacaoECDProgress</name>
    <message>
        <source>Bloco %1: %2 registros</source>
        <translation>Bloque %1: %2 registros</translation>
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
        <source>'%1' não é um valor inteiro válido</source>
        <translation>'%1' no es un valor entero válido</translation>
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
</context>
<context>
    <name>norva::ecd::TF_ExportacaoECD_90</name>
    <message>
        <source>É necessário informar a Data Inicial!</source>
        <translation>¡Es necesario informar la Fecha Inicial!</translation>
    </message>
    <message>
        <source>É necessário informar a Data Final!</source>
        <translation>¡Es necesario informar la Fecha Final!</translation>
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
        <source>Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior específica para o período!</source>
        <translation>Período no permitido en esta versión. ¡Para fechas hasta 31/12/2013 utilice la versión anterior específica para el período!</translation>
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
        <source>Filial (%1) não cadastrada para empresa informada!</source>
        <translation>¡Sucursal (%1) no registrada para la empresa informada!</translation>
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
</TS>
