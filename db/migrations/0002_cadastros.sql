-- Addresses, companies, branches and the users of the suite with their rights.

create table norva_mat.estado (
    uf              char(2) primary key,
    nome            varchar(60) not null,
    codigo_ibge     smallint not null unique
);

create table norva_fin.pais (
    id_pais         integer primary key,
    nome            varchar(80) not null,
    codigo_bacen    integer not null unique -- Siscomex country table, Brazil = 1058
);

create table norva_fin.cidade (
    id_cidade               integer primary key,
    nome                    varchar(80) not null,
    uf                      char(2) not null references norva_mat.estado (uf),
    codigo_municipio_ibge   integer not null unique check (codigo_municipio_ibge between 1000000 and 9999999)
);

-- Postal codes are kept as "99999-999".
create table norva_fin.cep (
    cep             varchar(9) primary key check (cep ~ '^[0-9]{5}-[0-9]{3}$'),
    logradouro      varchar(120),
    bairro          varchar(80),
    codigo_cidade   integer not null references norva_fin.cidade (id_cidade)
);
create index cep_cidade on norva_fin.cep (codigo_cidade);

create table norva_fis.empresa (
    codigo_empresa              integer primary key check (codigo_empresa > 0),
    razao_social                varchar(150) not null,
    nome_fantasia               varchar(100),
    tipo_pessoa                 char(1) not null default 'J' check (tipo_pessoa in ('J', 'F')),
    cgc                         varchar(18),   -- CNPJ or CPF, digits or formatted
    inscricao_estadual          varchar(20),
    inscricao_municipal         varchar(20),
    endereco                    varchar(120),
    numero                      varchar(10),
    complemento                 varchar(60),
    bairro                      varchar(80),
    cep                         varchar(9) references norva_fin.cep (cep),
    cidade                      varchar(80),   -- city name as printed
    uf                          char(2) references norva_mat.estado (uf),
    id_pais                     integer references norva_fin.pais (id_pais),
    telefone                    varchar(20),
    email                       varchar(100),
    numero_registro             varchar(20),   -- NIRE
    data_registro               date,
    forma_escrituracao_sped     char(1) not null default 'G'
                                check (forma_escrituracao_sped in ('G', 'R', 'A', 'B', 'Z')),
    empresa_grande_porte        smallint not null default 0 check (empresa_grande_porte in (0, 1)),
    logotipo                    bytea
);

-- A branch, or an affiliate (coligada = 1), is itself a company and belongs to an owning one.
-- Branch id 0 stands for the head office in the branch lists, so real branches start at 1.
create table norva_fis.filial (
    id_filial               integer primary key check (id_filial > 0),
    codigo_empresa          integer not null references norva_fis.empresa (codigo_empresa),
    codigo_empresa_filial   integer not null references norva_fis.empresa (codigo_empresa),
    codigo_filial           integer not null check (codigo_filial > 0),
    coligada                smallint not null default 0 check (coligada in (0, 1)),
    ativo                   smallint not null default 1 check (ativo in (0, 1)),
    unique (codigo_empresa, codigo_filial)
);
create index filial_empresa_filial on norva_fis.filial (codigo_empresa_filial);

-- Users of the suite, keyed by their database login, with the three restrictions the screens
-- honour. A login without a row has no right at all.
create table norva.usuario (
    usuario         varchar(128) primary key,
    nome            varchar(100) not null,
    no_insert       smallint not null default 0 check (no_insert in (0, 1)),
    no_update       smallint not null default 0 check (no_update in (0, 1)),
    no_delete       smallint not null default 0 check (no_delete in (0, 1)),
    todas_empresas  char(1) not null default 'N' check (todas_empresas in ('S', 'N'))
);

create table norva.usuario_empresa (
    usuario         varchar(128) not null references norva.usuario (usuario) on delete cascade,
    codigo_empresa  integer not null references norva_fis.empresa (codigo_empresa) on delete cascade,
    primary key (usuario, codigo_empresa)
);
