-- The consolidation routines put a consolidation in place instead of only the closing's own
-- company. What a closing already holds always wins: a second run adds nothing.

-- A consolidation switched on: the closing's own company whole, each of its affiliates
-- (branches that keep books of their own) over the closing's period with its share still to be
-- given, and, for every consolidated company, the mapping of each active analytic account of
-- the closing's chart to that company's active analytic account of the same classification,
-- where the account is not mapped to that company yet.
create or replace procedure norva_fis.pkg_apuracao_contabil_geraempresaconsolidada(
    p_id_apuracao_contabil  bigint,
    p_codigo_empresa        integer,
    p_data_inicial          date,
    p_data_final            date)
language plpgsql as $$
declare
    v_empresa_apuracao integer;
begin
    -- The lock keeps two simultaneous ticks from both adding the companies.
    select a.codigo_empresa into v_empresa_apuracao
      from norva_fis.apuracao_contabil a
     where a.id_apuracao_contabil = p_id_apuracao_contabil
       for no key update;
    if not found then
        raise exception 'Apuração contábil % não encontrada.', p_id_apuracao_contabil
            using errcode = 'no_data_found';
    end if;
    if p_codigo_empresa is distinct from v_empresa_apuracao then
        raise exception 'A empresa % não é a empresa % da apuração contábil %.',
                        p_codigo_empresa, v_empresa_apuracao, p_id_apuracao_contabil
            using errcode = 'invalid_parameter_value';
    end if;

    insert into norva_fis.ecd_empresa_consolidada
           (id_ecd_empresa_consolidada, id_apuracao_contabil, codigo_empresa,
            data_inicial, data_final, participacao, percentual_consolidacao)
    select nextval('norva_fis.sq_ecd_empresa_consolidada'), p_id_apuracao_contabil, n.codigo_empresa,
           p_data_inicial, p_data_final, n.parte, n.parte
      from (select p_codigo_empresa as codigo_empresa, 100 as parte
            union
            select f.codigo_empresa_filial, 0
              from norva_fis.filial f
             where f.codigo_empresa = p_codigo_empresa
               and f.codigo_empresa_filial <> p_codigo_empresa
               and f.coligada <> 0) n
     where not exists (select 1
                         from norva_fis.ecd_empresa_consolidada e
                        where e.id_apuracao_contabil = p_id_apuracao_contabil
                          and e.codigo_empresa = n.codigo_empresa);

    insert into norva_fis.ecd_conta_consolidada
           (id_ecd_conta_consolidada, id_apuracao_contabil, codigo_conta_contabil,
            codigo_empresa, conta_consolidada)
    select nextval('norva_fis.sq_ecd_conta_consolidada'), p_id_apuracao_contabil,
           propria.codigo_conta_contabil, outra.codigo_empresa, outra.codigo_conta_contabil
      from norva_fis.conta_contabil propria
      join norva_fis.ecd_empresa_consolidada e
        on e.id_apuracao_contabil = p_id_apuracao_contabil
       and e.codigo_empresa <> p_codigo_empresa
      join norva_fis.conta_contabil outra
        on outra.codigo_empresa = e.codigo_empresa
       and btrim(outra.classificacao) = btrim(propria.classificacao)
       and outra.ativa = 1
     where propria.codigo_empresa = p_codigo_empresa
       and propria.ativa = 1
       and not exists (select 1 from norva_fis.conta_contabil filha
                        where filha.sequencial_pai = propria.codigo_conta_contabil)
       and not exists (select 1 from norva_fis.conta_contabil filha
                        where filha.sequencial_pai = outra.codigo_conta_contabil)
       and not exists (select 1
                         from norva_fis.ecd_conta_consolidada m
                        where m.id_apuracao_contabil = p_id_apuracao_contabil
                          and m.codigo_conta_contabil = propria.codigo_conta_contabil
                          and m.codigo_empresa = e.codigo_empresa);
end $$;

-- A new closing with consolidation takes the previous closing's: its companies over the new
-- period, its account mappings and its eliminated values (the eliminations usually repeat year
-- after year; the user changes the amounts). Rows the new closing already holds are not copied
-- again.
create or replace procedure norva_fis.pkg_apuracao_contabil_geranovoregistro(
    p_id_apuracao_contabil  bigint,
    p_id_nova_apuracao      bigint,
    p_data_inicial          date,
    p_data_final            date)
language plpgsql as $$
declare
    v_empresa_anterior  integer;
    v_empresa_nova      integer;
begin
    -- 0: the company had no closing before this one.
    if coalesce(p_id_apuracao_contabil, 0) = 0 or p_id_apuracao_contabil = p_id_nova_apuracao then
        return;
    end if;

    select a.codigo_empresa into v_empresa_nova
      from norva_fis.apuracao_contabil a
     where a.id_apuracao_contabil = p_id_nova_apuracao
       for no key update;
    if not found then
        raise exception 'Apuração contábil % não encontrada.', p_id_nova_apuracao
            using errcode = 'no_data_found';
    end if;
    select a.codigo_empresa into v_empresa_anterior
      from norva_fis.apuracao_contabil a
     where a.id_apuracao_contabil = p_id_apuracao_contabil;
    if not found then
        raise exception 'Apuração contábil anterior % não encontrada.', p_id_apuracao_contabil
            using errcode = 'no_data_found';
    end if;
    if v_empresa_anterior <> v_empresa_nova then
        raise exception 'A apuração contábil anterior % é da empresa %, e não da empresa % da apuração %.',
                        p_id_apuracao_contabil, v_empresa_anterior, v_empresa_nova, p_id_nova_apuracao
            using errcode = 'invalid_parameter_value';
    end if;

    insert into norva_fis.ecd_empresa_consolidada
           (id_ecd_empresa_consolidada, id_apuracao_contabil, codigo_empresa,
            data_inicial, data_final, participacao, percentual_consolidacao)
    select nextval('norva_fis.sq_ecd_empresa_consolidada'), p_id_nova_apuracao, e.codigo_empresa,
           p_data_inicial, p_data_final, e.participacao, e.percentual_consolidacao
      from (select distinct on (a.codigo_empresa) a.*
              from norva_fis.ecd_empresa_consolidada a
             where a.id_apuracao_contabil = p_id_apuracao_contabil
             order by a.codigo_empresa, a.id_ecd_empresa_consolidada) e
     where not exists (select 1
                         from norva_fis.ecd_empresa_consolidada n
                        where n.id_apuracao_contabil = p_id_nova_apuracao
                          and n.codigo_empresa is not distinct from e.codigo_empresa);

    insert into norva_fis.ecd_conta_consolidada
           (id_ecd_conta_consolidada, id_apuracao_contabil, codigo_conta_contabil,
            codigo_empresa, conta_consolidada)
    select nextval('norva_fis.sq_ecd_conta_consolidada'), p_id_nova_apuracao, m.codigo_conta_contabil,
           m.codigo_empresa, m.conta_consolidada
      from (select distinct a.codigo_conta_contabil, a.codigo_empresa, a.conta_consolidada
              from norva_fis.ecd_conta_consolidada a
             where a.id_apuracao_contabil = p_id_apuracao_contabil) m
     where not exists (select 1
                         from norva_fis.ecd_conta_consolidada n
                        where n.id_apuracao_contabil = p_id_nova_apuracao
                          and n.codigo_conta_contabil = m.codigo_conta_contabil
                          and n.codigo_empresa is not distinct from m.codigo_empresa
                          and n.conta_consolidada = m.conta_consolidada);

    insert into norva_fis.ecd_valor_eliminado
           (id_ecd_valor_eliminado, id_apuracao_contabil, codigo_conta_contabil,
            empresa_participante, contra_partida, valor, tipo)
    select nextval('norva_fis.sq_ecd_valor_eliminado'), p_id_nova_apuracao, v.codigo_conta_contabil,
           v.empresa_participante, v.contra_partida, v.valor, v.tipo
      from norva_fis.ecd_valor_eliminado v
     where v.id_apuracao_contabil = p_id_apuracao_contabil
       and not exists (select 1
                         from norva_fis.ecd_valor_eliminado n
                        where n.id_apuracao_contabil = p_id_nova_apuracao
                          and n.codigo_conta_contabil = v.codigo_conta_contabil
                          and n.empresa_participante is not distinct from v.empresa_participante
                          and n.contra_partida is not distinct from v.contra_partida
                          and n.valor is not distinct from v.valor
                          and n.tipo is not distinct from v.tipo);
end $$;
