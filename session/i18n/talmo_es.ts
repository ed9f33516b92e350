<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>Balanca</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>Mensagens</name>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>TConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta Serial</source>
        <translation>Configuración del Puerto Serie</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits por segundo</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation>Hardware (RTS/CTS)</translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation>Software (XON/XOFF)</translation>
    </message>
</context>
<context>
    <name>TDireitos</name>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>Usuario sin permiso para incluir registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>Usuario sin permiso para modificar registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>Usuario sin permiso para borrar registros.</translation>
    </message>
</context>
<context>
    <name>TErroSingleForm</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar los detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un registro nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Consulta</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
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
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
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
    <name>TF_IntegracoesRecebimento</name>
    <message>
        <source>Integrações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data/Hora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integração</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished">Mensaje</translation>
    </message>
    <message>
        <source>Linha de produção não encontrada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linha %1: não utiliza a API de integração.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linha %1: API de integração em modo offline (contingência).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linha %1: API de integração em modo online.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhum período de contingência aberto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período de contingência aberto: %1, com %2 operação(ões) aguardando envio.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source> TALMO - Sistemas Corporativos</source>
        <translation> TALMO - Sistemas Corporativos</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_LoginOrdemCompra</name>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished">&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_OrdemCompraDetalheNFP</name>
    <message>
        <source> Número</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modelo Documento Fiscal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished">Especie</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation type="unfinished">Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Série / Sub-Série</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor ICMS Frete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gerar Itens </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Itens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Itens na NFP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera Itens na NFP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Itens na NFP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atestados Sanitários</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Grava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notas Fiscais dos Produtores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra Gado Aba &quot;Faturamento&quot; - &quot;Natureza da Operação / Categoria&quot; - &quot;Faturamento Entrada&quot; - &quot;Natureza Operação&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra Gado Aba &quot;Faturamento&quot; - &quot;Natureza da Operação / Categoria&quot; - &quot;Faturamento Entrada&quot; - &quot;Natureza Operação&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não existe Propriedade Rural cadastrada para o Pecuarista! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número Timbrado inválido ou não cadastrado! Por favor, verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propriedade Rural inválida para o Pecuarista informado ! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O modelo do documento fiscal deve ser informado ! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O número do documento fiscal deve ser informado ! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O valor do documento fiscal deve ser informado ! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! Verifique o cadastro de Grupo de ICMS. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A chave de acesso deve ser informada quando espécie for NFe! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou Entidade %2 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Número do Timbrado não foi informado! Por favor, verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por favor, verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente novamente!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_OrdemCompraDetalheNFPItem</name>
    <message>
        <source>Código</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observação</source>
        <translation type="unfinished">Observación</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Itens das Notas Fiscais dos Produtores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pesquisa Código dos Produtos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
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
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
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
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source> a </source>
        <extracomment>Between the first and the last day of the accounting period.</extracomment>
        <translation> a </translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Empresa: %1</translation>
    </message>
    <message>
        <source>Período: %1</source>
        <translation>Período: %1</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoConferenciaDocumentacao</name>
    <message>
        <source>ID Ordem Compra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartão de Assinatura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferido por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Conferência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recusar Documentação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferência Cartão de Assinatura x Documentação Recebida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visualizar Cartão de Assinatura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro de Entidades - Pecuarista!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o Nome do Responsável Legal!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o CPF do Responsável Legal!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPF inválido !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o motivo da recusa!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartão de Assinatura não anexado! Verifique.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGado</name>
    <message>
        <source>Recebimento do Gado</source>
        <translation>Recepción de Ganado</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detalle</translation>
    </message>
    <message>
        <source>Linha Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Fecha de Sacrificio</translation>
    </message>
    <message>
        <source>A Receber</source>
        <translation>A Recibir</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Ordens de Compra Recebidas</source>
        <translation>Órdenes de Compra Recibidas</translation>
    </message>
    <message>
        <source>Ordens de Compra não Recebidas</source>
        <translation>Órdenes de Compra no Recibidas</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Qtde Receber</source>
        <translation>Cant. a Recibir</translation>
    </message>
    <message>
        <source>Qtde Recebida</source>
        <translation>Cant. Recibida</translation>
    </message>
    <message>
        <source>Seq Abate</source>
        <translation>Sec. Sacrificio</translation>
    </message>
    <message>
        <source>Data inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Número</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation type="unfinished">Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation type="unfinished">Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KM Asfalto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KM Terra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KM Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machos</source>
        <translation type="unfinished">Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation type="unfinished">Hembras</translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pedidas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation type="unfinished">Recibidas</translation>
    </message>
    <message>
        <source>Notas Fiscais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incluir Recebimento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alterar Recebimento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluir Recebimento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total do Gado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Média(Peso)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incluir Nota Fiscal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alterar Nota Fiscal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluir Nota Fiscal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar Recebimento Gado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reabrir Recebimento Gado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalhes do Recebimento de Gado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation type="unfinished">&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation type="unfinished">&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation type="unfinished">&amp;Borrar</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Placa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observação</source>
        <translation type="unfinished">Observación</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation type="unfinished">Atención</translation>
    </message>
    <message>
        <source>Atenção! Distância &quot;KM&quot; não informada no Cadastro de Propriedade Rural! Por favor, verifique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Propriedade Rural não é do Pecuarista Informado!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! A propriedade rural informada é diferente do cadastro da ordem de compra!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! O pecuarista informado é diferente do cadastro da ordem de compra!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Placa ou UF Placa do Veículo não informados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Veículo não Localizado com a Placa Informada: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Motorista não Informado!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Emissão Inválida, Verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> | Série: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> | Empresa: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> | Data Entrada: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TFecharRecebimento</name>
    <message>
        <source> (diferença)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: comprado %2, recebido %3, faturado %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabeças:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machos</source>
        <translation type="unfinished">Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation type="unfinished">Hembras</translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! As quantidades não conferem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirma o Fechamento do Recebimento Gado?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirma a Reabertura do Recebimento Gado?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TImpressoraTexto</name>
    <message>
        <source>Configurar Impressão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fila da impressora do sistema (texto)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivo ou dispositivo (texto)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impressora gráfica ou arquivo PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fila</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome de fila de impressão inválido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o arquivo ou dispositivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível enviar à fila de impressão: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A fila de impressão recusou o trabalho: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar em </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível abrir a impressora.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLookupField</name>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Búsqueda (F3)</translation>
    </message>
    <message>
        <source>Código não cadastrado!</source>
        <translation>¡Código no registrado!</translation>
    </message>
</context>
</TS>
