-- Schemas of the suite and the per-session services: session table of the host, current
-- company, date format, the scratch list CLAUSULA_IN, suite configuration.
create schema if not exists norva;
create schema if not exists norva_fis;
create schema if not exists norva_fin;
create schema if not exists norva_mat;
create schema if not exists norva_ger;

-- Suite configuration, one row.
create table norva.config_norva (
    id_config_norva smallint primary key default 1 check (id_config_norva = 1),
    mascara_cnpj    varchar(30) not null default '99.999.999/9999-99;0;_',
    mascara_cpf     varchar(30) not null default '999.999.999-99;0;_'
);
insert into norva.config_norva (id_config_norva) values (1);

-- Dates as text follow DD/MM/YYYY in every session of the suite.
create procedure norva.set_nls_parameters()
language plpgsql as $$
begin
    perform set_config('datestyle', 'ISO, DMY', false);
end $$;

-- Session company: a setting of the session, so it belongs to whoever holds the session.
create procedure norva.pkg_norva_set_empresa(p_empresa numeric)
language plpgsql as $$
begin
    perform set_config('norva.empresa', coalesce(p_empresa::text, ''), false);
end $$;

create function norva.pkg_norva_get_empresa() returns numeric
language sql stable as $$
    select nullif(current_setting('norva.empresa', true), '')::numeric
$$;

-- Identity of the session for session-private rows. A process id alone is reused by later
-- sessions, so it is paired with the moment the session started; computed once per session.
-- Runs with its owner's rights: after "set role" the session's own start is hidden from it.
create function norva.sessao_atual() returns text
language plpgsql stable security definer set search_path = pg_catalog as $$
declare
    v_sessao text := current_setting('norva.sessao', true);
begin
    if v_sessao is null or v_sessao = '' then
        select a.pid || ':' || (extract(epoch from a.backend_start) * 1000000)::bigint
          into v_sessao
          from pg_stat_activity a
         where a.pid = pg_backend_pid();
        perform set_config('norva.sessao', v_sessao, false);
    end if;
    return v_sessao;
end $$;

-- Rows of every session; each session reaches only its own through norva.clausula_in.
create unlogged table norva.clausula_in_sessao (
    sessao    text not null default norva.sessao_atual(),
    chave     numeric not null,
    numero    numeric,
    data      timestamp(0),
    caracter  varchar(4000)
);
create index clausula_in_sessao_chave on norva.clausula_in_sessao (sessao, chave, numero);

create view norva.clausula_in with (security_barrier) as
    select chave, numero, data, caracter
      from norva.clausula_in_sessao
     where sessao = norva.sessao_atual()
    with cascaded check option;

-- Rows the host writes for the session it hands over (connection parameters named "*BDE*..."),
-- read and deleted by the module in that same session.
create unlogged table norva.norva_session_sessao (
    sessao  text not null default norva.sessao_atual(),
    name    varchar(100) not null,
    c_value varchar(4000),
    n_value numeric
);
create index norva_session_sessao_name on norva.norva_session_sessao (sessao, name);

create view norva.norva_session with (security_barrier) as
    select name, c_value, n_value
      from norva.norva_session_sessao
     where sessao = norva.sessao_atual()
    with cascaded check option;

-- Rows left by sessions that ended without clearing them. Runs with its owner's rights: an
-- ordinary login does not see when other logins' sessions started, and would take their live
-- rows for orphans.
create procedure norva.limpa_clausula_in_orfa()
language sql security definer set search_path = pg_catalog as $$
    with vivas as (
        select a.pid || ':' || (extract(epoch from a.backend_start) * 1000000)::bigint as sessao
          from pg_stat_activity a
    ), lista as (
        delete from norva.clausula_in_sessao s where s.sessao not in (select sessao from vivas)
    )
    delete from norva.norva_session_sessao s where s.sessao not in (select sessao from vivas)
$$;
