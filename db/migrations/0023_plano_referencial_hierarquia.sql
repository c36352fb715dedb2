-- The revenue service's referential chart is a tree: each code has its level and, below the
-- first level, the code it stands under, as the official tables publish them. Empty for rows
-- loaded before they were kept.
alter table norva_fis.plano_contas_referencial
    add column if not exists codigo_superior varchar(60),
    add column if not exists nivel smallint check (nivel > 0);
