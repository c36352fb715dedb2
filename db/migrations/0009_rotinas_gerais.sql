-- Suite-wide routines: user rights, company permission, database-error wording, document
-- formats, number parsing and the layout calendars of the two SPED files.

-- Rights of the session's login. A login without a row in norva.usuario may do nothing.
create function norva.pkg_norva_get_no_insert() returns numeric
language sql stable as $$
    select coalesce((select no_insert from norva.usuario where usuario = session_user), 1)
$$;

create function norva.pkg_norva_get_no_update() returns numeric
language sql stable as $$
    select coalesce((select no_update from norva.usuario where usuario = session_user), 1)
$$;

create function norva.pkg_norva_get_no_delete() returns numeric
language sql stable as $$
    select coalesce((select no_delete from norva.usuario where usuario = session_user), 1)
$$;

create view norva.empresas_permitidas as
select e.codigo_empresa
  from norva_fis.empresa e
  join norva.usuario u on u.usuario = session_user
 where u.todas_empresas = 'S'
    or exists (select 1 from norva.usuario_empresa ue
                where ue.usuario = u.usuario and ue.codigo_empresa = e.codigo_empresa);

create function norva.permissao_empresa(p_codigo_empresa numeric) returns numeric
language sql stable as $$
    select case when exists (select 1 from norva.empresas_permitidas
                              where codigo_empresa = p_codigo_empresa)
                then 1 else 0 end
$$;

-- Wording of the server's raw error texts for the user. Patterns are tried in order; %1..%3
-- in the message stand for the pattern's captured groups.
create table norva.mensagem_erro (
    ordem       integer primary key,
    padrao      varchar(400) not null,
    mensagem    varchar(400) not null
);

insert into norva.mensagem_erro (ordem, padrao, mensagem) values
 (10, 'duplicate key value violates unique constraint "([^"]+)"',
      'Registro duplicado: já existe um registro com os mesmos dados (%1).'),
 (20, 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"',
      'O registro não pode ser excluído ou alterado porque é usado em %3.'),
 (30, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"',
      'O registro faz referência a um dado que não está cadastrado (%2).'),
 (40, 'null value in column "([^"]+)"',
      'O campo %1 é de preenchimento obrigatório.'),
 (50, 'violates check constraint "([^"]+)"',
      'O valor informado não é permitido (regra %1).'),
 (60, 'value too long for type character varying\((\d+)\)',
      'O texto informado é maior que o permitido (%1 caracteres).'),
 (70, 'numeric field overflow',
      'O número informado é maior que o permitido.'),
 (80, 'invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real): "(.*)"',
      'O valor "%2" não é um número válido.'),
 (90, 'invalid input syntax for type (date|timestamp[^:]*): "(.*)"',
      'O valor "%2" não é uma data válida.'),
 (100, 'date/time field value out of range: "(.*)"',
      'A data "%1" não é válida.'),
 (110, 'division by zero',
      'Divisão por zero.'),
 (120, '(server closed the connection unexpectedly|no connection to the server|terminating connection|could not connect|connection to server .* failed|could not receive data from server|could not send data to server)',
      'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.'),
 (130, 'permission denied',
      'Você não tem permissão para executar esta operação.'),
 (140, '(deadlock detected|could not serialize access|lock timeout|could not obtain lock)',
      'Outro usuário está alterando os mesmos dados. Tente novamente.'),
 (150, 'canceling statement due to (statement timeout|user request)',
      'A operação foi cancelada.');

-- Never raises: whatever the raw text, the user gets a readable message. Without a matching
-- pattern the text itself is shown, less the prefixes the server and Oracle put before it.
create function norva.pkg_erro_mensagem_erro(p_mensagem text) returns text
language plpgsql stable as $$
declare
    v_regra record;
    v_grupos text[];
    v_texto text;
begin
    if p_mensagem is null or btrim(p_mensagem) = '' then
        return null;
    end if;
    for v_regra in select padrao, mensagem from norva.mensagem_erro order by ordem loop
        begin
            v_grupos := regexp_match(p_mensagem, v_regra.padrao);
        exception when others then
            v_grupos := null; -- a broken pattern in the table must not hide the error itself
        end;
        if v_grupos is not null then
            v_texto := v_regra.mensagem;
            for i in 1 .. coalesce(array_length(v_grupos, 1), 0) loop
                v_texto := replace(v_texto, '%' || i, coalesce(v_grupos[i], ''));
            end loop;
            return v_texto;
        end if;
    end loop;
    v_texto := split_part(btrim(p_mensagem, E' \n\t'), E'\n', 1);
    v_texto := regexp_replace(v_texto, '^(ERROR|ERRO|FATAL):\s*', '');
    v_texto := regexp_replace(v_texto, '^ORA-\d{5}:\s*', '');
    return v_texto;
end $$;

create function norva.so_numero(p_texto text) returns text
language sql immutable as $$
    select regexp_replace(p_texto, '[^0-9]', '', 'g')
$$;

-- Documents stored with fewer digits than they have lost their leading zeros; a text that
-- holds more digits than the document is not one and is returned as it came.
create function norva.formata_cnpj(p_documento text) returns text
language plpgsql immutable as $$
declare
    v text := norva.so_numero(p_documento);
begin
    if v is null or v = '' or length(v) > 14 then
        return p_documento;
    end if;
    v := lpad(v, 14, '0');
    return substr(v, 1, 2) || '.' || substr(v, 3, 3) || '.' || substr(v, 6, 3) || '/' ||
           substr(v, 9, 4) || '-' || substr(v, 13, 2);
end $$;

create function norva.formata_cpf(p_documento text) returns text
language plpgsql immutable as $$
declare
    v text := norva.so_numero(p_documento);
begin
    if v is null or v = '' or length(v) > 11 then
        return p_documento;
    end if;
    v := lpad(v, 11, '0');
    return substr(v, 1, 3) || '.' || substr(v, 4, 3) || '.' || substr(v, 7, 3) || '-' ||
           substr(v, 10, 2);
end $$;

-- A number typed the Brazilian way ("1.234,56") or the plain way ("1234.56"); null for
-- anything else. Never raises.
create function norva_fis.safe_to_number(p_texto text) returns numeric
language plpgsql immutable as $$
declare
    v text := replace(btrim(p_texto), ' ', '');
begin
    if v is null or v = '' then
        return null;
    end if;
    if position(',' in v) > 0 then
        if v !~ '^[+-]?([0-9]{1,3}(\.[0-9]{3})+|[0-9]*),[0-9]*$' or v ~ '^[+-]?,?$' then
            return null;
        end if;
        v := replace(replace(v, '.', ''), ',', '.');
    elsif v !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' then
        return null;
    end if;
    return v::numeric;
end $$;

-- ECD layout of a bookkeeping starting on the date: layout 1 up to 2012, 2 for 2013, one more
-- each year up to layout 9 from 2020 on.
create function norva_fis.pkg_apuracao_contabil_buscaversaoecd(p_data_inicial date) returns varchar
language plpgsql immutable as $$
declare
    v_ano integer;
begin
    if p_data_inicial is null then
        raise exception 'A data inicial da apuração não foi informada.' using errcode = '22004';
    end if;
    v_ano := extract(year from p_data_inicial);
    return (greatest(1, least(9, v_ano - 2011)))::text || '.00';
end $$;

-- ECF layout: 1 for calendar year 2014, one more each year (9 for 2022). A special situation
-- (extinction, merger, split...) happening in a year is still filed in the previous year's
-- layout, since its layout is published before that year's own.
create function norva_fis.pkg_apuracao_contabil_buscaversaoecf(p_data_inicial date,
                                                              p_situacao_especial numeric default 0)
returns varchar
language plpgsql immutable as $$
declare
    v_layout integer;
begin
    if p_data_inicial is null then
        raise exception 'A data inicial da apuração não foi informada.' using errcode = '22004';
    end if;
    v_layout := extract(year from p_data_inicial)::integer - 2013;
    if coalesce(p_situacao_especial, 0) <> 0 then
        v_layout := v_layout - 1;
    end if;
    return to_char(greatest(1, least(9, v_layout)), 'FM0000');
end $$;
