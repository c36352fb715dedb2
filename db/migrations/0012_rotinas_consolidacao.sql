-- Routines of the consolidation of a closing and of the session's posting inconsistencies.

-- Run on every tick of "Possui Escrituração Consolidada". The closing's own company is one of
-- the companies it consolidates (the consolidated chart counts it as every account's automatic
-- mapping, and the consolidated book must list the declaring company among its companies), so
-- it is added once, whole (100 % share and consolidation), over the given period. Everything
-- the closing already has is kept as it is.
create procedure norva_fis.pkg_apuracao_contabil_geraempresaconsolidada(
    p_id_apuracao_contabil  bigint,
    p_codigo_empresa        integer,
    p_data_inicial          date,
    p_data_final            date)
language plpgsql as $$
declare
    v_empresa_apuracao integer;
begin
    -- The lock keeps two simultaneous ticks from both adding the company.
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
    select nextval('norva_fis.sq_ecd_empresa_consolidada'), p_id_apuracao_contabil, p_codigo_empresa,
           p_data_inicial, p_data_final, 100, 100
     where not exists (select 1
                         from norva_fis.ecd_empresa_consolidada e
                        where e.id_apuracao_contabil = p_id_apuracao_contabil
                          and e.codigo_empresa = p_codigo_empresa);
end $$;

-- Gives a new closing the consolidation of the company's previous closing: its companies, over
-- the new closing's period, and its account mappings (same chart, same company). Eliminated
-- values are amounts of the previous period and stay there. What the new closing already has
-- wins: a company or a mapping it holds is not copied again, so a second run adds nothing.
create procedure norva_fis.pkg_apuracao_contabil_geranovoregistro(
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
end $$;

-- Amounts in messages are written the Brazilian way: 1.234,56.
create function norva_fis.pkg_inconsistencia_contabil_valor_texto(p_valor numeric) returns text
language sql immutable as $$
    select translate(to_char(p_valor, 'FM999,999,999,999,990.00'), ',.', '.,')
$$;

-- A failed posting's own writes are gone once its transaction is rolled back, so what is
-- recorded is what is wrong in the committed journal of the session's company (every company
-- when the session has none): one row per problem, keyed by the entry. A second call replaces
-- the session's earlier rows instead of repeating them.
create procedure norva_fis.pkg_inconsistencia_contabil_grava_inconsistencia()
language plpgsql as $$
declare
    v_empresa integer := norva.pkg_norva_get_empresa();
begin
    delete from norva_fis.inconsistencia_contabilizacao;

    insert into norva_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select l.codigo_empresa, l.data, l.id_lancamento_contabil::text, 'Débito x Crédito', l.documento,
           format('Lançamento com débitos de %s e créditos de %s: diferença de %s.',
                  norva_fis.pkg_inconsistencia_contabil_valor_texto(
                      coalesce(sum(i.valor) filter (where i.tipo = 'D'), 0)),
                  norva_fis.pkg_inconsistencia_contabil_valor_texto(
                      coalesce(sum(i.valor) filter (where i.tipo = 'C'), 0)),
                  norva_fis.pkg_inconsistencia_contabil_valor_texto(
                      abs(sum(case i.tipo when 'D' then i.valor else -i.valor end))))
      from norva_fis.lancamento_contabil l
      join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = l.id_lancamento_contabil
     where v_empresa is null or l.codigo_empresa = v_empresa
     group by l.id_lancamento_contabil
    having sum(case i.tipo when 'D' then i.valor else -i.valor end) <> 0;

    -- Problems of single items, all found in one pass over the items.
    insert into norva_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select l.codigo_empresa, l.data, l.id_lancamento_contabil::text, k.especie, l.documento,
           format('Item de %s de %s na ', case i.tipo when 'D' then 'débito' else 'crédito' end,
                  norva_fis.pkg_inconsistencia_contabil_valor_texto(i.valor)) || k.descricao
      from norva_fis.lancamento_contabil l
      join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = l.id_lancamento_contabil
      join norva_fis.conta_contabil c on c.codigo_conta_contabil = i.codigo_conta_contabil
      cross join lateral (values
          ('Conta sintética',
           format('conta sintética %s - %s (%s): lançamentos só movimentam contas analíticas.',
                  c.conta, c.descricao, c.classificacao),
           exists (select 1 from norva_fis.conta_contabil f
                    where f.sequencial_pai = c.codigo_conta_contabil)),
          ('Conta inativa',
           format('conta inativa %s - %s (%s).', c.conta, c.descricao, c.classificacao),
           c.ativa = 0),
          ('Conta de outra empresa',
           format('conta %s - %s (%s) da empresa %s, e não da empresa %s do lançamento.',
                  c.conta, c.descricao, c.classificacao, c.codigo_empresa, l.codigo_empresa),
           c.codigo_empresa <> l.codigo_empresa)) k (especie, descricao, aplica)
     where (v_empresa is null or l.codigo_empresa = v_empresa)
       and k.aplica;

    insert into norva_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select l.codigo_empresa, l.data, l.id_lancamento_contabil::text, 'Lançamento sem itens', l.documento,
           'Lançamento sem itens de débito e crédito.'
      from norva_fis.lancamento_contabil l
     where (v_empresa is null or l.codigo_empresa = v_empresa)
       and not exists (select 1 from norva_fis.item_lancamento_contabil i
                        where i.id_lancamento_contabil = l.id_lancamento_contabil);
end $$;

create procedure norva_fis.pkg_inconsistencia_contabil_zera_inconsistencia()
language sql as $$
    delete from norva_fis.inconsistencia_contabilizacao
$$;
