-- Official code tables of the ECF and ECD layouts that the closing's parameters take their
-- values from, one domain per lookup of the closing screens. The rows are the revenue
-- service's tables, not user data, so the migration carries them whole.
create table norva_fis.ecf_codigo_oficial (
    dominio                 varchar(40) not null,
    codigo                  varchar(3) not null,
    descricao               varchar(300) not null,
    -- wording from ECF layout 0007 on, where the service renamed a code ("Transformação"
    -- became "Mudança de Qualificação da Pessoa Jurídica"); the lookups pick it by version
    descricao_versao_0007   varchar(300),
    ordem                   smallint not null,   -- order of the official table
    primary key (dominio, codigo),
    unique (dominio, ordem)
);

insert into norva_fis.ecf_codigo_oficial (dominio, ordem, codigo, descricao, descricao_versao_0007) values
    -- record 0000, SIT_ESPECIAL
    ('IND_SITUACAO_ESPECIAL', 1, '0', 'Normal (Sem ocorrência de situação especial ou evento)', null),
    ('IND_SITUACAO_ESPECIAL', 2, '1', 'Extinção', null),
    ('IND_SITUACAO_ESPECIAL', 3, '2', 'Fusão', null),
    ('IND_SITUACAO_ESPECIAL', 4, '3', 'Incorporação \ Incorporada', null),
    ('IND_SITUACAO_ESPECIAL', 5, '4', 'Incorporação \ Incorporadora', null),
    ('IND_SITUACAO_ESPECIAL', 6, '5', 'Cisão Total', null),
    ('IND_SITUACAO_ESPECIAL', 7, '6', 'Cisão Parcial', null),
    ('IND_SITUACAO_ESPECIAL', 8, '7', 'Transformação', 'Mudança de Qualificação da Pessoa Jurídica'),
    ('IND_SITUACAO_ESPECIAL', 9, '8', 'Desenquadramento de Imune/Isenta', null),
    ('IND_SITUACAO_ESPECIAL', 10, '9', 'Inclusão no Simples Nacional', null),
    -- record 0000, IND_SIT_INI_PER
    ('IND_INICIO_PERIODO', 1, '0', 'Regular (Início no primeiro dia do ano)', null),
    ('IND_INICIO_PERIODO', 2, '1', 'Abertura (Início de atividades no ano-calendário)', null),
    ('IND_INICIO_PERIODO', 3, '2', 'Resultante de cisão/fusão ou remanescente de cisão, ou realizou incorporação', null),
    ('IND_INICIO_PERIODO', 4, '3', 'Resultante de Transformação', 'Resultante de Mudança de Qualificação da Pessoa Jurídica'),
    ('IND_INICIO_PERIODO', 5, '4', 'Início de obrigatoriedade da entrega no curso do ano calendário. (Exemplo: Exclusão do Simples Nacional ou desenquadramento como imune ou isenta do IRPJ)', null),
    -- record 0000, TIP_ECF (the ECD's TIP_ECD has the same codes)
    ('IND_TIPO_ECF', 1, '0', 'ECF de empresa não participante de SCP como sócio ostensivo', null),
    ('IND_TIPO_ECF', 2, '1', 'ECF de empresa participante de SCP como sócio ostensivo', null),
    ('IND_TIPO_ECF', 3, '2', 'ECF da SCP', null),
    -- record 0010, FORMA_TRIB
    ('FORMA_TRIBUTACAO', 1, '1', 'Lucro Real', null),
    ('FORMA_TRIBUTACAO', 2, '2', 'Lucro Real/Arbitrado', null),
    ('FORMA_TRIBUTACAO', 3, '3', 'Lucro Presumido/Real', null),
    ('FORMA_TRIBUTACAO', 4, '4', 'Lucro Presumido/Real/Arbitrado', null),
    ('FORMA_TRIBUTACAO', 5, '5', 'Lucro Presumido', null),
    ('FORMA_TRIBUTACAO', 6, '6', 'Lucro Arbitrado', null),
    ('FORMA_TRIBUTACAO', 7, '7', 'Lucro Presumido/Arbitrado', null),
    ('FORMA_TRIBUTACAO', 8, '8', 'Imune do IRPJ', null),
    ('FORMA_TRIBUTACAO', 9, '9', 'Isenta do IRPJ', null),
    -- record 0010, FORMA_TRIB_PER (one character per quarter)
    ('FORMA_TRIBUTACAO_PERIODO', 1, '0', 'Não informado – trimestre não compreendido no período de apuração', null),
    ('FORMA_TRIBUTACAO_PERIODO', 2, 'R', 'Real', null),
    ('FORMA_TRIBUTACAO_PERIODO', 3, 'P', 'Presumido', null),
    ('FORMA_TRIBUTACAO_PERIODO', 4, 'A', 'Arbitrado', null),
    ('FORMA_TRIBUTACAO_PERIODO', 5, 'E', 'Real Estimativa', null),
    -- record 0010, COD_QUALIF_PJ
    ('QUALIFICACAO_PJ', 1, '01', 'PJ em Geral', null),
    ('QUALIFICACAO_PJ', 2, '02', 'PJ Componente do Sistema Financeiro', null),
    ('QUALIFICACAO_PJ', 3, '03', 'Sociedades Seguradoras, de Capitalização ou Entidade Aberta de Previdência Complementar', null),
    -- record 0010, MES_BAL_RED (one character per month)
    ('FORMA_APUR_ESTIMA_MENSAL', 1, '0', 'Fora do Período: Fora do período de apuração/ Forma de tributação diferente de “R” ou “E”', null),
    ('FORMA_APUR_ESTIMA_MENSAL', 2, 'E', 'Receita Bruta: Estimativa com base na receita bruta e acréscimos', null),
    ('FORMA_APUR_ESTIMA_MENSAL', 3, 'B', 'Balanço ou Balancete: Estimativa com base no balanço ou balancete de suspensão/redução', null),
    -- record 0010, TIP_ESC_PRE
    ('ESCRITURACAO', 1, 'C', 'Obrigada a entregar a ECD ou entrega facultativa (haverá recuperação dos dados)', null),
    ('ESCRITURACAO', 2, 'L', 'Não obrigada a entregar a ECD/Livro Caixa (Opção do Lucro Presumido - parágrafo único do art. 45 da Lei nº 8.981, de 1995)', null),
    -- signatory qualification (ECD J930 and, for 910/920, J932; ECF 0930)
    ('COD_QUALIFICACAO', 1, '001', 'Pessoa Jurídica (e-CNPJ ou e-PJ)', null),
    ('COD_QUALIFICACAO', 2, '203', 'Diretor', null),
    ('COD_QUALIFICACAO', 3, '204', 'Conselheiro de Administração', null),
    ('COD_QUALIFICACAO', 4, '205', 'Administrador', null),
    ('COD_QUALIFICACAO', 5, '206', 'Administrador do Grupo', null),
    ('COD_QUALIFICACAO', 6, '207', 'Administrador de Sociedade Filiada', null),
    ('COD_QUALIFICACAO', 7, '220', 'Administrador Judicial – Pessoa Física', null),
    ('COD_QUALIFICACAO', 8, '222', 'Administrador Judicial – Pessoa Jurídica - Profissional Responsável', null),
    ('COD_QUALIFICACAO', 9, '223', 'Administrador Judicial/Gestor', null),
    ('COD_QUALIFICACAO', 10, '226', 'Gestor Judicial', null),
    ('COD_QUALIFICACAO', 11, '309', 'Procurador', null),
    ('COD_QUALIFICACAO', 12, '312', 'Inventariante', null),
    ('COD_QUALIFICACAO', 13, '313', 'Liquidante', null),
    ('COD_QUALIFICACAO', 14, '315', 'Interventor', null),
    ('COD_QUALIFICACAO', 15, '401', 'Titular – Pessoa Física - EIRELI', null),
    ('COD_QUALIFICACAO', 16, '801', 'Empresário', null),
    ('COD_QUALIFICACAO', 17, '900', 'Contador/Contabilista', null),
    ('COD_QUALIFICACAO', 18, '940', 'Auditor Independente', null),
    ('COD_QUALIFICACAO', 19, '999', 'Outros', null),
    ('COD_QUALIFICACAO', 20, '910', 'Contador/Contabilista Responsável Pelo Termo de Verificação para Fins de Substituição da ECD', null),
    ('COD_QUALIFICACAO', 21, '920', 'Auditor Independente Responsável pelo Termo de Verificação para Fins de Substituição da ECD', null),
    -- record L200, IND_AVAL_ESTOQ
    ('AVALIACAO_ESTOQUE', 1, '1', 'Custo Médio Ponderado', null),
    ('AVALIACAO_ESTOQUE', 2, '2', 'PEPS (Primeiro que entra, primeiro que sai)', null),
    ('AVALIACAO_ESTOQUE', 3, '3', 'Arbitramento - art. 296, Inc. I e II, do RIR/99', null),
    ('AVALIACAO_ESTOQUE', 4, '4', 'Custo Específico', null),
    ('AVALIACAO_ESTOQUE', 5, '5', 'Valor Realizável Líquido', null),
    ('AVALIACAO_ESTOQUE', 6, '6', 'Inventário Periódico', null),
    ('AVALIACAO_ESTOQUE', 7, '7', 'Outros', null),
    ('AVALIACAO_ESTOQUE', 8, '8', 'Não há (Exemplo: Empresas Prestadoras de Serviços)', null),
    -- record 0010, IND_REC_RECEITA
    ('IND_REC_RECEITA', 1, '1', 'Regime de caixa', null),
    ('IND_REC_RECEITA', 2, '2', 'Regime de competência', null);

-- Numeric codes are numbers in the views: the closing stores them as numbers and the lookups
-- compare them with number literals. Where a code kept its name, the 0007 wording is the same.
create view norva_fis.v_ecf_ind_situacao_especial as
select codigo::smallint as codigo, descricao,
       coalesce(descricao_versao_0007, descricao) as descricao_versao_0007
  from norva_fis.ecf_codigo_oficial where dominio = 'IND_SITUACAO_ESPECIAL' order by ordem;

create view norva_fis.v_ecf_ind_inicio_periodo as
select codigo::smallint as codigo, descricao,
       coalesce(descricao_versao_0007, descricao) as descricao_versao_0007
  from norva_fis.ecf_codigo_oficial where dominio = 'IND_INICIO_PERIODO' order by ordem;

create view norva_fis.v_ecf_ind_tipo_ecf as
select codigo::smallint as codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'IND_TIPO_ECF' order by ordem;

create view norva_fis.v_ecf_forma_tributacao as
select codigo::smallint as codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'FORMA_TRIBUTACAO' order by ordem;

create view norva_fis.v_ecf_forma_tributacao_periodo as
select codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'FORMA_TRIBUTACAO_PERIODO' order by ordem;

create view norva_fis.v_ecf_qualificacao_pj as
select codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'QUALIFICACAO_PJ' order by ordem;

create view norva_fis.v_ecf_forma_apur_estima_mensal as
select codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'FORMA_APUR_ESTIMA_MENSAL' order by ordem;

create view norva_fis.v_ecf_escrituracao as
select codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'ESCRITURACAO' order by ordem;

-- The id the closing keeps for a chosen qualification is the official code itself: it never
-- changes between databases, so copies and demo data stay valid everywhere.
create view norva_fis.v_ecf_cod_qualificacao as
select codigo::bigint as id_ecf_cod_qualificacao, codigo::smallint as codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'COD_QUALIFICACAO' order by ordem;

create view norva_fis.v_ecf_avaliacao_estoque as
select codigo::smallint as codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'AVALIACAO_ESTOQUE' order by ordem;

create view norva_fis.v_ecf_ind_rec_receita as
select codigo::smallint as codigo, descricao
  from norva_fis.ecf_codigo_oficial where dominio = 'IND_REC_RECEITA' order by ordem;
