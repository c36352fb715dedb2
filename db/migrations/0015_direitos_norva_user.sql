-- Rights of the module's role, relation by relation, and session rows that only their own
-- session reaches.
--
-- The role may write only what the module itself keeps: the closing, its tax books, its
-- consolidation and its attached entries, each with its sequence, and the session-private rows
-- through their views. Everything the rest of the suite keeps is read only to it: companies and
-- branches, the ledger, catalogues, users with their rights and companies, the schema version.
--
-- Later migrations: a new table or view gives the role no right by default any more. The
-- migration that creates it grants, in the same file, "grant select on <table> to norva_user"
-- when the module only reads it, or "grant select, insert, update, delete on <table> to
-- norva_user" with "grant usage, select on sequence <its sequence> to norva_user" when the
-- module writes it, and adds the relation to the table of rights in tests/db/RoleRightsTest.cpp.
-- Routines stay executable by the role as they are created.

-- What earlier migrations granted to the role wholesale, and the same for later objects.
revoke all on all tables in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    from norva_user;
revoke all on all sequences in schema norva, norva_fis, norva_fin, norva_mat, norva_ger
    from norva_user;
do $$
declare
    v record;
begin
    -- Every owner whose defaults give the role rights, as far as this login may change them.
    for v in
        select distinct pg_get_userbyid(d.defaclrole) as dono, n.nspname as esquema,
               d.defaclobjtype as tipo
          from pg_default_acl d
          join pg_namespace n on n.oid = d.defaclnamespace
         where n.nspname in ('norva', 'norva_fis', 'norva_fin', 'norva_mat', 'norva_ger')
           and d.defaclobjtype in ('r', 'S')
           and exists (select 1 from aclexplode(d.defaclacl) a
                        where a.grantee = 'norva_user'::regrole)
           and pg_has_role(d.defaclrole, 'USAGE')
    loop
        execute format('alter default privileges for role %I in schema %I revoke all on %s '
                       'from norva_user', v.dono, v.esquema,
                       case v.tipo when 'r' then 'tables' else 'sequences' end);
    end loop;
end $$;

-- Read only: the suite's configuration and texts, users and their rights, the schema version.
grant select on norva.config_norva, norva.mensagem_erro, norva.usuario, norva.usuario_empresa,
    norva.versao_esquema, norva.empresas_permitidas to norva_user;

-- Companies and branches stay readable whole, not only the user's own companies: the module
-- finds the owner of a branch, lists a company's branches and affiliates, and writes the
-- companies a closing consolidates, each of which may be a company the user was never given.
-- The screens offer only the user's companies (norva.empresas_permitidas).
--
-- Read only: addresses, companies and branches, the chart with its referential mapping, cost
-- objects, histories, fiscal years and their closings, the journal with its daily balances,
-- the official ECF codes and the tax-book catalogues.
grant select on norva_mat.estado, norva_fin.pais, norva_fin.cidade, norva_fin.cep,
    norva_fis.empresa, norva_fis.filial,
    norva_fis.conta_contabil, norva_fis.plano_contas_referencial,
    norva_fis.conta_contabil_referencial, norva_ger.objeto_custo, norva_fis.historico,
    norva_fis.configuracao_exercicio, norva_fis.encerramento_exercicio,
    norva_fis.lancamento_contabil, norva_fis.item_lancamento_contabil, norva_fis.saldo_conta,
    norva_fis.v_lancamento_contabil,
    norva_fis.ecf_codigo_oficial, norva_fis.v_ecf_ind_situacao_especial,
    norva_fis.v_ecf_ind_inicio_periodo, norva_fis.v_ecf_ind_tipo_ecf,
    norva_fis.v_ecf_forma_tributacao, norva_fis.v_ecf_forma_tributacao_periodo,
    norva_fis.v_ecf_qualificacao_pj, norva_fis.v_ecf_forma_apur_estima_mensal,
    norva_fis.v_ecf_escrituracao, norva_fis.v_ecf_cod_qualificacao,
    norva_fis.v_ecf_avaliacao_estoque, norva_fis.v_ecf_ind_rec_receita,
    norva_fis.tipo_lancamento_lalur, norva_fis.tipo_lancamento_lacs,
    norva_fis.tipo_lancamento_l210, norva_fis.apuracao_lalur_tabela_rfb
    to norva_user;

-- Written by the module: the closing, its tax books with their supports and Part B accounts,
-- its consolidation and its extemporaneous entries.
grant select, insert, update, delete on norva_fis.apuracao_contabil,
    norva_fis.apuracao_lalur, norva_fis.apuracao_lalur_contas,
    norva_fis.apuracao_lalur_lancamentos, norva_fis.apuracao_lalur_lanc_parteb,
    norva_fis.apuracao_lacs, norva_fis.apuracao_lacs_contas,
    norva_fis.apuracao_lacs_lancamentos, norva_fis.apuracao_lacs_lanc_parteb,
    norva_fis.apuracao_l210, norva_fis.apuracao_lalur_contas_parteb,
    norva_fis.ecd_empresa_consolidada, norva_fis.ecd_conta_consolidada,
    norva_fis.ecd_valor_eliminado, norva_fis.lancamento_extemporaneo
    to norva_user;
grant usage, select on sequence norva_fis.sq_apuracao_contabil,
    norva_fis.sq_apuracao_lalur, norva_fis.sq_apuracao_lalur_contas,
    norva_fis.sq_apuracao_lalur_lancamentos, norva_fis.sq_apuracao_lalur_lanc_parteb,
    norva_fis.sq_apuracao_lacs, norva_fis.sq_apuracao_lacs_contas,
    norva_fis.sq_apuracao_lacs_lancamentos, norva_fis.sq_apuracao_lacs_lanc_parteb,
    norva_fis.sq_apuracao_l210, norva_fis.sq_ecd_empresa_consolidada,
    norva_fis.sq_ecd_conta_consolidada, norva_fis.sq_ecd_valor_eliminado,
    norva_fis.sq_lancamento_extemporaneo
    to norva_user;

-- The session's key, taken from the server each time: the backend's process id with the moment
-- it started (a process id alone is reused by later sessions). Nothing a client sets counts.
-- Runs with its owner's rights, who must see every session's start (a superuser, or a member
-- of pg_read_all_stats): after "set role" the session's own start is hidden from it. The views
-- call it once per statement; it only reads, so a parallel plan may still take their rows.
create or replace function norva.sessao_atual() returns text
language sql stable parallel restricted security definer set search_path = pg_catalog as $$
    select a.pid || ':' || (extract(epoch from a.backend_start) * 1000000)::bigint
      from pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Key given to each new session row. Called once per row, so it keeps the key in the setting
-- norva.sessao and only computes it when the setting is empty. A client may set that setting
-- to anything; the views' check option then refuses the row, since it compares every row
-- written with the key of norva.sessao_atual().
create function norva.sessao_padrao() returns text
language sql as $$
    select coalesce(nullif(pg_catalog.current_setting('norva.sessao', true), ''),
                    pg_catalog.set_config('norva.sessao', norva.sessao_atual(), false))
$$;

alter table norva.clausula_in_sessao alter column sessao set default norva.sessao_padrao();
alter table norva.norva_session_sessao alter column sessao set default norva.sessao_padrao();
alter table norva_fis.inconsistencia_contabilizacao_sessao
    alter column sessao set default norva.sessao_padrao();

-- The same views over the session's own rows, with the key computed once per statement.
create or replace view norva.clausula_in with (security_barrier) as
    select chave, numero, data, caracter
      from norva.clausula_in_sessao
     where sessao = (select norva.sessao_atual())
    with cascaded check option;

create or replace view norva.norva_session with (security_barrier) as
    select name, c_value, n_value
      from norva.norva_session_sessao
     where sessao = (select norva.sessao_atual())
    with cascaded check option;

create or replace view norva_fis.inconsistencia_contabilizacao with (security_barrier) as
    select codigo_empresa, data, chave, especie, documento, descricao_erro
      from norva_fis.inconsistencia_contabilizacao_sessao
     where sessao = (select norva.sessao_atual())
    with cascaded check option;

-- Session rows only through those views: the tables behind them stay out of the role's reach.
grant select, insert, update, delete on norva.clausula_in, norva.norva_session,
    norva_fis.inconsistencia_contabilizacao to norva_user;
