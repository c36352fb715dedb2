-- The closing: one company, one period, every parameter of its two yearly declarations (ECD
-- and ECF) and the stamps of who created, closed and last generated it.
--
-- Defaults are the values a new closing receives; the screens write every column themselves,
-- but direct inserts (tools, tests, the demo) get the same record. Only the key, the company
-- and the creation stamps are NOT NULL: creating a closing copies the latest closing's values,
-- nulls included, and several save rules clear columns.
--
-- Checks hold only the domains whose other values would make a wrong declaration. The monthly
-- estimate form (ecf_mes_bal_red) has none on purpose: an open closing may be saved with any
-- value, and only closing it validates the choice. Signatory qualification ids point at
-- norva_fis.v_ecf_cod_qualificacao without a foreign key (a view is no key target).
create sequence norva_fis.sq_apuracao_contabil;

create table norva_fis.apuracao_contabil (
    id_apuracao_contabil            bigint primary key
                                    default nextval('norva_fis.sq_apuracao_contabil'),
    codigo_empresa                  integer not null references norva_fis.empresa (codigo_empresa),
    data_inicial                    date,
    data_final                      date,

    -- stamps
    usuario_criacao                 varchar(128) not null default current_user,
    data_criacao                    timestamp(0) not null default current_date,
    data_fechamento                 timestamp(0),   -- set: the closing is closed
    usuario_fechamento              varchar(128),
    usuario_ecd                     varchar(128),
    ultima_data_geracao_ecd         timestamp(0),
    usuario_ecf                     varchar(128),
    ultima_data_geracao_ecf         timestamp(0),

    -- declaration identity and special situation
    ecf_sit_especial                smallint default 0 check (ecf_sit_especial between 0 and 9),
    ecd_data_sit_esp                date,
    ecf_ind_sit_ini_per             smallint default 0 check (ecf_ind_sit_ini_per between 0 and 4),
    ecf_pat_reman_cis               numeric(8, 4) check (ecf_pat_reman_cis between 0 and 100),
    ecf_retificadora                char(1) default 'N' check (ecf_retificadora in ('S', 'N', 'F')),
    ecf_num_rec                     varchar(41),
    ecd_num_rec                     varchar(41),
    fcont_num_rec                   varchar(41),
    ecf_ecd_tipo                    smallint default 0 check (ecf_ecd_tipo between 0 and 2),
    ecf_ecd_cod_scp                 varchar(14),
    ecf_nome_socio                  varchar(150),
    ecf_cnpj_socio                  varchar(14),

    -- signatories: accountant, attorney, company signer, responsible for the ECD verification
    -- term. Tax numbers are kept as digits only.
    ecf_contador_nome               varchar(150),
    ecf_contador_cnpj_cpf           varchar(14),
    ecf_contador_cod_qualif         smallint default 900,
    id_ecf_cod_qualificacao         bigint,
    ecf_contador_crc                varchar(30),
    ecf_contador_crc_uf             char(2),
    ecf_contador_crc_data           date,
    ecf_contador_email              varchar(100),
    ecf_contador_fone               varchar(20),
    ecf_contador_resp_legal         char(1) check (ecf_contador_resp_legal in ('S', 'N')),
    ecf_procurador_nome             varchar(150),
    ecf_procurador_cnpj_cpf         varchar(14),
    ecf_procurador_cod_qualif       smallint default 309,
    id_ecf_proc_cod_qualificacao    bigint,
    ecf_procurador_crc              varchar(30),
    ecf_procurador_crc_uf           char(2),
    ecf_procurador_crc_data         date,
    ecf_procurador_email            varchar(100),
    ecf_procurador_fone             varchar(20),
    ecf_procurador_resp_legal       char(1) check (ecf_procurador_resp_legal in ('S', 'N')),
    ecf_assinante_cod_qualif        smallint,
    ecd_resp_termo_nome             varchar(150),
    ecd_resp_termo_cnpj_cpf         varchar(14),
    ecd_resp_termo_cod_qualif       smallint,
    id_ecd_resp_termo_cod_qualif    bigint,
    ecd_resp_termo_crc              varchar(30),
    ecd_resp_termo_crc_uf           char(2),
    ecd_resp_termo_crc_data         date,
    ecd_resp_termo_email            varchar(100),
    ecd_resp_termo_fone             varchar(20),

    -- taxation parameters of the ECF
    ecf_forma_tributacao            smallint default 1 check (ecf_forma_tributacao between 1 and 9),
    ecf_forma_apuracao              char(1) default 'A' check (ecf_forma_apuracao in ('A', 'T')),
    ecf_cod_qualif_pj               varchar(2) default '01' check (ecf_cod_qualif_pj in ('01', '02', '03')),
    ecf_forma_trib_per              varchar(4) default 'R'
                                    check (ecf_forma_trib_per in ('0', 'R', 'P', 'A', 'E')),
    ecf_mes_bal_red                 varchar(12) default 'E',
    -- emptied when the taxation form keeps no books
    ecf_tip_esc_pre                 varchar(1) default 'L' check (ecf_tip_esc_pre in ('L', 'C', '')),
    ecf_opt_refis                   char(1) default 'N' check (ecf_opt_refis in ('S', 'N')),
    ecf_opt_paes                    char(1) default 'N' check (ecf_opt_paes in ('S', 'N')),
    ecf_opt_ext_rtt                 char(1) default 'N' check (ecf_opt_ext_rtt in ('S', 'N')),
    ecf_dif_fcont                   char(1) check (ecf_dif_fcont in ('S', 'N')),
    -- yes/no before 2015, then a rate class: 1, 2, 3 (to 2019) or 1, 4, 3 (from then on)
    ecf_ind_aliq_csll               varchar(1) default 'N'
                                    check (ecf_ind_aliq_csll in ('S', 'N', '1', '2', '3', '4')),
    ecf_ind_qte_scp                 smallint check (ecf_ind_qte_scp between 0 and 999),
    ecf_ind_aval_estoq              smallint default 1 check (ecf_ind_aval_estoq between 1 and 8),
    ecf_ind_rec_receita             smallint default 2 check (ecf_ind_rec_receita in (1, 2)),
    ecf_justiticativa_diferenca     varchar(4000),

    -- yes/no questionnaire of the ECF
    ecf_ind_adm_fun_clu             char(1) default 'N' check (ecf_ind_adm_fun_clu in ('S', 'N')),
    ecf_ind_part_cons               char(1) default 'N' check (ecf_ind_part_cons in ('S', 'N')),
    ecf_ind_op_ext                  char(1) default 'N' check (ecf_ind_op_ext in ('S', 'N')),
    ecf_ind_op_vinc                 char(1) default 'N' check (ecf_ind_op_vinc in ('S', 'N')),
    ecf_ind_pj_enquad               char(1) default 'N' check (ecf_ind_pj_enquad in ('S', 'N')),
    ecf_ind_part_ext                char(1) default 'N' check (ecf_ind_part_ext in ('S', 'N')),
    ecf_ind_ativ_rural              char(1) default 'N' check (ecf_ind_ativ_rural in ('S', 'N')),
    ecf_ind_luc_exp                 char(1) default 'N' check (ecf_ind_luc_exp in ('S', 'N')),
    ecf_ind_red_isen                char(1) default 'N' check (ecf_ind_red_isen in ('S', 'N')),
    ecf_ind_fin                     char(1) default 'N' check (ecf_ind_fin in ('S', 'N')),
    ecf_ind_doa_eleit               char(1) default 'N' check (ecf_ind_doa_eleit in ('S', 'N')),
    ecf_ind_part_colig              char(1) default 'N' check (ecf_ind_part_colig in ('S', 'N')),
    ecf_ind_vend_exp                char(1) default 'N' check (ecf_ind_vend_exp in ('S', 'N')),
    ecf_ind_rec_ext                 char(1) default 'N' check (ecf_ind_rec_ext in ('S', 'N')),
    ecf_ind_ativ_ext                char(1) default 'N' check (ecf_ind_ativ_ext in ('S', 'N')),
    ecf_ind_com_exp                 char(1) default 'N' check (ecf_ind_com_exp in ('S', 'N')),
    ecf_ind_pgto_ext                char(1) default 'N' check (ecf_ind_pgto_ext in ('S', 'N')),
    ecf_ind_ecom_ti                 char(1) default 'N' check (ecf_ind_ecom_ti in ('S', 'N')),
    ecf_ind_roy_rec                 char(1) default 'N' check (ecf_ind_roy_rec in ('S', 'N')),
    ecf_ind_roy_pag                 char(1) default 'N' check (ecf_ind_roy_pag in ('S', 'N')),
    ecf_ind_rend_serv               char(1) default 'N' check (ecf_ind_rend_serv in ('S', 'N')),
    ecf_ind_pgto_rem                char(1) default 'N' check (ecf_ind_pgto_rem in ('S', 'N')),
    ecf_ind_inov_tec                char(1) default 'N' check (ecf_ind_inov_tec in ('S', 'N')),
    ecf_ind_cap_inf                 char(1) default 'N' check (ecf_ind_cap_inf in ('S', 'N')),
    ecf_ind_pj_hab                  char(1) default 'N' check (ecf_ind_pj_hab in ('S', 'N')),
    ecf_ind_polo_am                 char(1) default 'N' check (ecf_ind_polo_am in ('S', 'N')),
    ecf_ind_zon_exp                 char(1) default 'N' check (ecf_ind_zon_exp in ('S', 'N')),
    ecf_ind_area_com                char(1) default 'N' check (ecf_ind_area_com in ('S', 'N')),
    -- special regimes the entity is qualified for (when ecf_ind_pj_hab = 'S')
    ind_repes                       char(1) default 'N' check (ind_repes in ('S', 'N')),
    ind_recap                       char(1) default 'N' check (ind_recap in ('S', 'N')),
    ind_padis                       char(1) default 'N' check (ind_padis in ('S', 'N')),
    ind_reidi                       char(1) default 'N' check (ind_reidi in ('S', 'N')),
    ind_recine                      char(1) default 'N' check (ind_recine in ('S', 'N')),
    ind_retid                       char(1) default 'N' check (ind_retid in ('S', 'N')),
    ind_outros                      char(1) default 'N' check (ind_outros in ('S', 'N')),

    -- ECD parameters
    ecd_finalidade_escrituracao     smallint default 0 check (ecd_finalidade_escrituracao in (0, 1)),
    ecd_hash_escritu_substituida    varchar(40),
    codigo_motivo_substituicao      varchar(3),
    ecd_nome_arquivo_rtf            varchar(255),
    escrituracao_consolidada        smallint default 0 check (escrituracao_consolidada in (0, 1)),
    indicador_modalidade_ecd        smallint default 0 check (indicador_modalidade_ecd in (0, 1)),
    indicador_mudanca_plano_contas  smallint default 0
                                    check (indicador_mudanca_plano_contas in (0, 1)),
    codigo_plano_referencial        smallint check (codigo_plano_referencial between 1 and 10),

    -- files, written and read by single-column statements only: the last generated ECD and ECF
    -- and the verification-term document of a substitute ECD (bytes as loaded, BOM included)
    ecd_arquivo_gerado              text,
    ecf_arquivo_gerado              text,
    ecd_arquivo_rtf                 bytea
);

alter sequence norva_fis.sq_apuracao_contabil owned by norva_fis.apuracao_contabil.id_apuracao_contabil;

-- The company's latest closing (by start date), later closed and earlier open neighbours.
create index apuracao_contabil_empresa_inicial
    on norva_fis.apuracao_contabil (codigo_empresa, data_inicial);
create index apuracao_contabil_empresa_final
    on norva_fis.apuracao_contabil (codigo_empresa, data_final);
